// Dropping the empty entries of the saved record lists.
#include "data/DropEmptySavedRecords.h"

#include <memory>
#include <vector>

#include "data/PlayerData.h"
#include "engine/Log.h"

namespace {
// Removes null pointers from two saved lists in place, keeping the remaining records in their
// order; a list without nulls stays as it is and logs nothing.
template <class T>
void DropEmpty(std::vector<std::shared_ptr<T>>& records, const char* listName) {
  const size_t dropped = std::erase(records, nullptr);
  if (dropped > 0) Log::Warning("PlayerData.{}: dropped {} empty saved record(s)", listName, dropped);
}
}  // namespace

void DropEmptySavedRecords(PlayerData& player) {
  DropEmpty(player.workers, "workers");
  DropEmpty(player.campFires, "campFires");
}
