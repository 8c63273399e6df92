// SaveStatus: how the latest save of the player record went, for the HUD's warning, the log and
// the program's exit code. The PlayerDataInstaller reports each save; one per engine, reached as
// engine.System<Tarvel::SaveStatus>().
#pragma once

#include <functional>
#include <string>

#include "engine/Engine.h"

namespace Tarvel {

class SaveStatus : public EngineSystem {
 public:
  // A save that was stored. After failures, the log says that saving works again.
  void Saved();
  // A save that was not stored. The first of a run of failures is logged as an error; the
  // ones after it only counted, as saves come often.
  void Failed(const std::string& reason);
  bool lastSaveFailed() const { return failuresInARow_ > 0; }
  int failuresInARow() const { return failuresInARow_; }
  const std::string& lastError() const { return lastError_; }

  // The store cannot be read at all: the game does not start and nothing is saved over it.
  void StoreUnreadable(const std::string& reason);
  bool storeUnreadable() const { return !unreadable_.empty(); }
  const std::string& unreadableReason() const { return unreadable_; }
  // Called once when the store turns out unreadable (the program stops the run).
  std::function<void()> onStoreUnreadable;

  // The level stopped loading half way (a stop request): what is in memory is not the whole
  // progress, so no save may replace the stored record for the rest of the run.
  void HoldSaves(const std::string& reason);
  bool savesHeld() const { return !held_.empty(); }
  const std::string& heldReason() const { return held_; }

 private:
  int failuresInARow_ = 0;
  std::string lastError_;
  std::string unreadable_;
  std::string held_;
};

}  // namespace Tarvel
