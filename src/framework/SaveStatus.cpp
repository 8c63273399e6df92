/*
 * Keeps the save outcomes as a failure count and reason strings. The unreadable and held states
 * are true while their reason is non-empty, so callers must pass one with text.
 */
#include "framework/SaveStatus.h"

#include "engine/Log.h"

namespace Tarvel {

void SaveStatus::Saved() {
  if (failuresInARow_ > 0) Log::Info("Progress is saved again (after {} failed saves)", failuresInARow_);
  failuresInARow_ = 0;
  lastError_.clear();
}

void SaveStatus::Failed(const std::string& reason) {
  // Compared before lastError_ is overwritten, so a changed reason within the same run of failures
  // is logged again.
  if (failuresInARow_ == 0 || reason != lastError_)
    Log::Error("Progress is not being saved: {}. The game goes on and tries again at the next save.", reason);
  ++failuresInARow_;
  lastError_ = reason;
}

void SaveStatus::StoreUnreadable(const std::string& reason) {
  if (storeUnreadable()) return;
  unreadable_ = reason;
  if (onStoreUnreadable) onStoreUnreadable();
}

void SaveStatus::HoldSaves(const std::string& reason) {
  if (savesHeld()) return;
  held_ = reason;
  Log::Warning("Progress is not saved for the rest of this run: {}. The stored record stays as it was.", reason);
}

}  // namespace Tarvel
