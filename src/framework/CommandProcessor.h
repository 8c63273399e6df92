// CommandProcessor: runs commands and undoes them first in, first out (the earliest command
// still queued is the one undone). A framework tool; the game itself does not use it.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>

#include "framework/ICommand.h"

namespace Tarvel {

class CommandProcessor {
 public:
  // maxCount is the expected number of commands, not a limit; the queue grows past it.
  explicit CommandProcessor(int32_t maxCount = 0);

  std::deque<std::shared_ptr<ICommand>> commands;

  // Queues the command, then executes it.
  void Process(std::shared_ptr<ICommand> command);
  // Removes the earliest queued command and undoes it; nothing when the queue is empty.
  void Undo();
};

}  // namespace Tarvel
