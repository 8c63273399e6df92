// ICommand: an action that can be done and undone, queued by a CommandProcessor.
#pragma once

namespace Tarvel {

class ICommand {
 public:
  virtual ~ICommand() = default;
  virtual void Execute() = 0;
  virtual void Undo() = 0;
};

}  // namespace Tarvel
