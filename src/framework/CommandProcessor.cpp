// The first-in, first-undone command queue.
#include "framework/CommandProcessor.h"

#include <cassert>

namespace Tarvel {

// NOTE: a deque has no capacity to reserve, so the expected count only documents the intent.
CommandProcessor::CommandProcessor(int32_t maxCount) { (void)maxCount; }

void CommandProcessor::Process(std::shared_ptr<ICommand> command) {
  assert(command && "Process needs a command");
  commands.push_back(command);
  command->Execute();
}

void CommandProcessor::Undo() {
  if (commands.empty()) return;
  std::shared_ptr<ICommand> earliest = std::move(commands.front());
  commands.pop_front();
  earliest->Undo();
}

}  // namespace Tarvel
