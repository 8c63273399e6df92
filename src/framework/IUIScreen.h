// IUIScreen: a screen that can be shown and hidden.
#pragma once

namespace Tarvel {

class IUIScreen {
 public:
  virtual ~IUIScreen() = default;
  virtual void Open() = 0;
  virtual void Close() = 0;
};

}  // namespace Tarvel
