// IInstaller: one ordered start-up step run by the Bootstrap before the game starts.
#pragma once

#include <cstdint>

namespace Tarvel {

class IInstaller {
 public:
  virtual ~IInstaller() = default;
  virtual int32_t Order() const = 0;
  virtual void Process() = 0;
};

}  // namespace Tarvel
