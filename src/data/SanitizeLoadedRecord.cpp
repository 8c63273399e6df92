// Checking a loaded player record value by value against what the level can use.
#include "data/SanitizeLoadedRecord.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "data/PlayerData.h"
#include "data/RecordLimits.h"
#include "engine/EnumNames.h"
#include "engine/Log.h"

namespace {

// Brings a loaded record within what the spawned level can use, changing it in place and logging a
// warning for each correction. One Checker travels by reference through the Check functions and
// gathers their count, while each function extends a slash-separated path that tells the warning
// where the value sits. Where the level fixes a list's length, the list is cut or filled first,
// because the later steps read it by index. The limits must already be gathered from the level
// when this runs.
std::string At(const std::string& pointer, size_t index) { return pointer + "/" + std::to_string(index); }

// The helpers leave a usable value untouched and silent. Otherwise they report first and write
// second, so that the warning can show the value found beside the one used.
class Checker {
 public:
  // Counts warnings, not values: a single warning about the storage pile can stand for many
  // dropped entries.
  int32_t replaced = 0;

  template <class Found, class Used>
  void Replaced(const std::string& pointer, const Found& found, const Used& used) {
    Log::Warning("Saved record: {} is {}, which the game cannot use; it uses {} instead", pointer, found, used);
    ++replaced;
  }

  // An integer within [low, high]; a high below low counts as low.
  void Int(int32_t& value, int32_t low, int32_t high, const std::string& pointer) {
    // std::clamp is undefined when low exceeds high, hence the std::max. With bounds 0 and 3 a
    // stored 7 becomes 3; with bounds 0 and -1 every value becomes 0.
    const int32_t used = std::clamp(value, low, std::max(low, high));
    if (used == value) return;
    Replaced(pointer, value, used);
    value = used;
  }
  // A level that indexes a table of `rows` rows; an empty table is a content error told elsewhere.
  void Row(int32_t& level, size_t rows, const std::string& pointer) {
    // Four rows allow levels 0 to 3, so a stored 6 becomes 3. Without the test for rows, an empty
    // table would give a high of -1 and wipe the stored level to 0. The cap at INT32_MAX comes
    // before the cast so that a huge size cannot turn negative.
    if (rows > 0) Int(level, 0, static_cast<int32_t>(std::min<size_t>(rows, INT32_MAX)) - 1, pointer);
  }
  // An amount held or delivered: finite and within [0, high]; not a number becomes `ifNaN`.
  void Amount(float& value, const std::string& pointer, float high = kMaxRecordAmount, float ifNaN = 0.0f) {
    // NaN needs its own branch because std::clamp would hand it straight back. Infinities need
    // none: they clamp to 0 or to high.
    const float used = std::isnan(value) ? ifNaN : std::clamp(value, 0.0f, high);
    // NaN equals nothing, itself included, so it does not return here and is always replaced.
    if (used == value) return;
    Replaced(pointer, value, used);
    value = used;
  }
  // A list longer than `bound` keeps its first `bound` entries.
  template <class List>
  void Length(List& list, size_t bound, const std::string& pointer, const char* entries) {
    if (list.size() <= bound) return;
    Replaced(pointer, fmt::format("a list of {} {}", list.size(), entries), fmt::format("its first {}", bound));
    // This only shrinks, as shorter lists have returned above; filling a short list is left to the
    // callers that know what belongs in it.
    list.resize(bound);
  }
  // An enumeration stored as a number outside its named values.
  template <class E>
  void Enum(E& value, E low, E high, const std::string& pointer) {
    // Only the two ends are compared, so the named values between low and high must have no gaps.
    // A number below low becomes low and one above high becomes high.
    const auto raw = static_cast<int64_t>(value);
    if (raw >= static_cast<int64_t>(low) && raw <= static_cast<int64_t>(high)) return;
    const E used = raw < static_cast<int64_t>(low) ? low : high;
    Replaced(pointer, raw, EnumName(used));
    value = used;
  }
};

// Relies on money having the lowest value and bread the highest. A resource added outside that
// span would be stripped from loaded records until these bounds are moved.
bool KnownResource(ResourceType type) {
  return static_cast<int32_t>(type) >= static_cast<int32_t>(ResourceType::money) &&
         static_cast<int32_t>(type) <= static_cast<int32_t>(ResourceType::bread);
}

// Amounts by resource: entries of unknown resources left out, the rest within range.
void CheckResources(Checker& check, std::map<ResourceType, float>& amounts, const std::string& pointer) {
  for (auto it = amounts.begin(); it != amounts.end();) {
    if (!KnownResource(it->first)) {
      check.Replaced(pointer + "/" + std::to_string(static_cast<int32_t>(it->first)),
                     fmt::format("{} of a resource this game does not have", it->second), "nothing: the entry is left out");
      // erase returns the entry after the removed one and the loop header has no increment, so
      // nothing is skipped. The warning above has to come first, since it still reads the entry.
      it = amounts.erase(it);
      continue;
    }
    check.Amount(it->second, pointer + "/" + EnumName(it->first));
    ++it;
  }
}

// Entries of unknown types go; one warning for all of them, as a pile can hold a great many.
void CheckStorage(Checker& check, PlayerData& record) {
  // The list's size stands for "none found", and the loop stops at the first unknown entry. If
  // positions 1 and 3 of four are unknown, the single warning points at /storage/1 and speaks of 2
  // entries.
  size_t first = record.storage.size();
  for (size_t i = 0; i < record.storage.size() && first == record.storage.size(); ++i)
    if (!KnownResource(record.storage[i])) first = i;
  if (first == record.storage.size()) return;
  // Read before the erase, which shifts later entries down and would leave another value, or none,
  // at this index.
  const auto found = static_cast<int32_t>(record.storage[first]);
  const size_t dropped = std::erase_if(record.storage, [](ResourceType t) { return !KnownResource(t); });
  check.Replaced(At("/storage", first), found,
                 fmt::format("nothing: the entry is left out ({} such entries in all)", dropped));
}

void CheckCampFires(Checker& check, PlayerData& record, const RecordLimits& limits) {
  check.Length(record.campFires, kMaxCampFireRecords, "/campFires", "campfires");
  for (size_t i = 0; i < record.campFires.size(); ++i) {
    // An empty entry stays where it is, so the positions of the other campfires do not shift.
    if (!record.campFires[i]) continue;
    CampFire& fire = *record.campFires[i];
    const std::string pointer = At("/campFires", i);
    auto top = limits.campfireTopLevel.find(fire.number);
    // A campfire whose number the level does not have has no known top level, so only a negative
    // level is corrected and the rest is kept as stored.
    if (top != limits.campfireTopLevel.end()) check.Int(fire.level, 0, top->second, pointer + "/level");
    else check.Int(fire.level, 0, INT32_MAX, pointer + "/level");
    const auto most = static_cast<int32_t>(kMaxRecordAmount);
    check.Int(fire.wood, 0, most, pointer + "/wood");
    check.Int(fire.stone, 0, most, pointer + "/stone");
    check.Int(fire.money, 0, most, pointer + "/money");
  }
}

// Leaves the list with exactly `length` entries. Cutting comes before the check of single values,
// so entries about to go cause no warnings of their own. A stored list of one Hard for three
// places becomes Hard, None, None with one warning.
void CheckFurnishings(Checker& check, std::vector<EnviromentLevelType>& levels, size_t length,
                      const std::string& pointer) {
  check.Length(levels, length, pointer, "places");
  if (levels.size() < length) {
    check.Replaced(pointer, fmt::format("a list of {} entries for {} places", levels.size(), length),
                   fmt::format("{} for the missing ones", EnumName(EnviromentLevelType::None)));
    levels.resize(length, EnviromentLevelType::None);
  }
  for (size_t i = 0; i < levels.size(); ++i)
    check.Enum(levels[i], EnviromentLevelType::None, EnviromentLevelType::Hard, At(pointer, i));
}

// `shape` is the same room as a fresh game has it; afterwards each list here is as long as its
// counterpart there.
void CheckRoom(Checker& check, RoomData& room, const RoomData& shape, const std::string& pointer) {
  CheckFurnishings(check, room.beds, shape.beds.size(), pointer + "/beds");
  CheckFurnishings(check, room.windows, shape.windows.size(), pointer + "/windows");
  CheckFurnishings(check, room.chairs, shape.chairs.size(), pointer + "/chairs");
  CheckFurnishings(check, room.tables, shape.tables.size(), pointer + "/tables");
  CheckFurnishings(check, room.wardrobes, shape.wardrobes.size(), pointer + "/wardrobes");
  CheckFurnishings(check, room.pedestals, shape.pedestals.size(), pointer + "/pedestals");
  CheckFurnishings(check, room.recreations, shape.recreations.size(), pointer + "/recreations");
  check.Length(room.trash, shape.trash.size(), pointer + "/trash", "piles");
  if (room.trash.size() < shape.trash.size()) {
    check.Replaced(pointer + "/trash", fmt::format("a list of {} entries for {} piles", room.trash.size(), shape.trash.size()),
                   "the starting amounts for the missing ones");
    // Each missing pile takes the starting amount of its own position: with starting amounts 5, 5,
    // 8 and a stored list of just 2, the result is 2, 5, 8.
    room.trash.insert(room.trash.end(), shape.trash.begin() + static_cast<std::ptrdiff_t>(room.trash.size()),
                      shape.trash.end());
  }
  // What is left of a pile: at 0 or below it is cleaned, so only more than it started with, or
  // not a number, cannot be; both become a pile as new.
  for (size_t i = 0; i < room.trash.size() && i < shape.trash.size(); ++i) {
    float& left = room.trash[i];
    const float start = shape.trash[i];
    if (std::isnan(left) || left > start) {
      check.Replaced(At(pointer + "/trash", i), left, start);
      left = start;
    }
  }
  // The cap is one upgrade per furnishing, with beds left out of the sum: two windows, three
  // chairs and one table allow 6.
  const size_t furnishings = shape.windows.size() + shape.chairs.size() + shape.tables.size() +
                             shape.wardrobes.size() + shape.pedestals.size() + shape.recreations.size();
  check.Int(room.upgradesCount, 0, static_cast<int32_t>(furnishings), pointer + "/upgradesCount");
}

// A room the level does not have is kept for a level that does, each of its lists bounded.
void CheckOtherRoom(Checker& check, RoomData& room, const std::string& pointer) {
  // The pairs hold pointers so that the cut reaches the room's own lists; pairs of lists would be
  // copies. Only lengths are checked here, as there is no shape to compare the values with.
  for (auto [list, name] : {std::pair{&room.beds, "/beds"}, std::pair{&room.windows, "/windows"},
                            std::pair{&room.chairs, "/chairs"}, std::pair{&room.tables, "/tables"},
                            std::pair{&room.wardrobes, "/wardrobes"}, std::pair{&room.pedestals, "/pedestals"},
                            std::pair{&room.recreations, "/recreations"}})
    check.Length(*list, kMaxRoomPlaces, pointer + name, "places");
  check.Length(room.trash, kMaxRoomPlaces, pointer + "/trash", "piles");
}

// The game finds a room by its position in the list: room i must be at position i. A missing
// room becomes a fresh one; records of rooms this level does not have stay after them.
void CheckRooms(Checker& check, HouseData& house, const RecordLimits& limits) {
  // Stored rooms numbered 0 and 2 in a level of three rooms give room 0 in place, a fresh room 1,
  // and room 2 moved from position 1 to 2, with two warnings.
  std::vector<std::shared_ptr<RoomData>> ordered;
  // A copy of the pointers, not of the rooms. house.rooms keeps its stored order until the end, so
  // that the warnings can name the positions found in the save.
  std::vector<std::shared_ptr<RoomData>> rest = house.rooms;
  // Empty pointers must go first, because the search below reads each room's number.
  std::erase(rest, nullptr);
  for (size_t i = 0; i < limits.rooms.size(); ++i) {
    // The first room with the number wins. A second one with the same number stays in `rest` and
    // ends up behind the level's rooms.
    auto same = std::find_if(rest.begin(), rest.end(),
                             [i](const auto& room) { return room->number == static_cast<int32_t>(i); });
    if (same == rest.end()) {
      check.Replaced(At("/house/rooms", i), "missing", fmt::format("a fresh room {}", i));
      // A copy of the template, so that play in this room does not alter the limits.
      ordered.push_back(std::make_shared<RoomData>(limits.rooms[i]));
      ordered.back()->number = static_cast<int32_t>(i);
      continue;
    }
    const size_t from = static_cast<size_t>(std::find(house.rooms.begin(), house.rooms.end(), *same) - house.rooms.begin());
    if (from != i) {
      // Position i can lie beyond the stored list or hold an empty pointer, and in both cases
      // there is no number to print.
      const bool held = i < house.rooms.size() && house.rooms[i];
      check.Replaced(At("/house/rooms", i), held ? fmt::format("room {}", house.rooms[i]->number) : "missing",
                     fmt::format("room {} (found at {})", i, from));
    }
    ordered.push_back(*same);
    rest.erase(same);
  }
  ordered.insert(ordered.end(), rest.begin(), rest.end());
  house.rooms = std::move(ordered);
  // The level's rooms lead the list, and the std::max keeps the cut from reaching them; the next
  // loop indexes every one of them.
  check.Length(house.rooms, std::max(kMaxRoomRecords, limits.rooms.size()), "/house/rooms", "rooms");
  for (size_t i = 0; i < limits.rooms.size(); ++i) CheckRoom(check, *house.rooms[i], limits.rooms[i], At("/house/rooms", i));
  for (size_t i = limits.rooms.size(); i < house.rooms.size(); ++i) CheckOtherRoom(check, *house.rooms[i], At("/house/rooms", i));
}

void CheckHouse(Checker& check, HouseData& house, const RecordLimits& limits) {
  // A top level of 0 means the limits tell nothing about the house, so its level stays as stored.
  if (limits.houseTopLevel > 0) check.Int(house.level, 0, limits.houseTopLevel, "/house/level");
  check.Amount(house.wood, "/house/wood");
  check.Amount(house.stone, "/house/stone");
  check.Amount(house.money, "/house/money");
  if (!limits.rooms.empty()) {
    CheckRooms(check, house, limits);
    return;
  }
  // With no rooms in the limits there is no order to restore. Empty pointers still have to go,
  // since the loop below dereferences each entry.
  std::erase(house.rooms, nullptr);
  check.Length(house.rooms, kMaxRoomRecords, "/house/rooms", "rooms");
  for (size_t i = 0; i < house.rooms.size(); ++i) CheckOtherRoom(check, *house.rooms[i], At("/house/rooms", i));
}

void CheckWorkers(Checker& check, PlayerData& record, const RecordLimits& limits) {
  const size_t places = limits.workerPlaces;
  // The bed count holds only for a level with rooms. Without this test, a level that has none, and
  // so no places, would lose its whole list of workers.
  if (!limits.rooms.empty() && record.workers.size() > places) {
    check.Replaced("/workers", fmt::format("a list of {} workers", record.workers.size()),
                   fmt::format("its first {}, as many as the beds can hold", places));
    record.workers.resize(places);
  }
  check.Length(record.workers, kMaxWorkerRecords, "/workers", "workers");
  for (size_t i = 0; i < record.workers.size(); ++i) {
    if (!record.workers[i]) continue;
    WorkerData& worker = *record.workers[i];
    // Food falls below 0 while a worker waits hungry; one that is not a number comes back hungry,
    // and no more than a full meal can be.
    if (std::isnan(worker.food)) {
      check.Replaced(At("/workers", i) + "/food", "not a number", 0);
      worker.food = 0.0f;
    } else if (std::isinf(worker.food) && worker.food < 0.0f) {
      // Only an infinite hunger is reset, as no meal could ever bring it back up; a finite value
      // such as -2.5 stays.
      check.Replaced(At("/workers", i) + "/food", worker.food, 0);
      worker.food = 0.0f;
    } else if (worker.food > 1.0f) {
      check.Replaced(At("/workers", i) + "/food", worker.food, 1);
      worker.food = 1.0f;
    }
    // With two workers to a bed the place is 0 or 1.
    check.Int(worker.bedPlaceNumber, 0, static_cast<int32_t>(kWorkersPerBed) - 1, At("/workers", i) + "/bedPlaceNumber");
  }
}

}  // namespace

// Returns the number of warnings logged, 0 when none was needed.
int32_t SanitizeLoadedRecord(PlayerData& record, const RecordLimits& limits) {
  Checker check;
  check.Int(record.SessionCounter, 0, INT32_MAX, "/SessionCounter");
  check.Int(record.Level, 0, INT32_MAX, "/Level");
  check.Enum(record.tutorialStep, TutorStep::upgradeFirstCampfire, TutorStep::end, "/tutorialStep");
  check.Row(record.harvestLevel, limits.harvestLevels, "/harvestLevel");
  check.Row(record.speedLevel, limits.speedLevels, "/speedLevel");
  check.Row(record.hotLevel, limits.hotLevels, "/hotLevel");
  check.Row(record.capacityLevel, limits.capacityLevels, "/capacityLevel");
  check.Int(record.ovenBread, 0, static_cast<int32_t>(kMaxRecordAmount), "/ovenBread");
  check.Amount(record.runDist, "/runDist");
  CheckResources(check, record.reses, "/reses");
  CheckResources(check, record.settlementGathered, "/settlementGathered");
  CheckResources(check, record.awayCredit, "/awayCredit");
  check.Amount(record.settlementSeconds, "/settlementSeconds");
  check.Amount(record.awayPlayed, "/awayPlayed");
  check.Int(record.awayWorkers, 0, INT32_MAX, "/awayWorkers");
  // Handled by hand because the mark is 64 bits wide and Int takes a 32-bit value; 0 stands for no
  // mark.
  if (record.awayMark < 0) {
    check.Replaced("/awayMark", record.awayMark, 0);
    record.awayMark = 0;
  }
  // Unknown entries go before the length is cut, so they take no room from usable units: of 10005
  // entries with 10 unknown, 9995 remain and nothing is cut.
  CheckStorage(check, record);
  check.Length(record.storage, kMaxStoragePile, "/storage", "units");
  CheckCampFires(check, record, limits);
  // A record without a house stays without one; none is created here.
  if (record.house) CheckHouse(check, *record.house, limits);
  CheckWorkers(check, record, limits);
  return check.replaced;
}
