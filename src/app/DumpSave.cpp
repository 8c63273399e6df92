/*
 * Turns the stored preferences into readable text. DumpSave loads all entries up front, hands the
 * player record to PrintRecord, then lists the other keys through KeyText and PrintValue.
 * PrintRecord works in stages: decode the text to JSON, load it into a scratch PlayerData, preview
 * which values would be replaced; a failed decode or load ends it there. An unreadable record is
 * still reported on `out` with exit code 0, while a store that cannot be read goes to `errors`.
 */
#include "app/DumpSave.h"

#include <ostream>

#include <nlohmann/json.hpp>

#include "app/InstanceLock.h"
#include "app/Paths.h"
#include "app/RecordCheckPreview.h"
#include "data/PlayerData.h"
#include "engine/PlainFile.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/serial/CborCheck.h"
#include "framework/PlayerDataInstaller.h"
#include "framework/RecordDecoder.h"

namespace {

constexpr size_t kShownCharacters = 200;

// Text as a JSON string; bytes that are not UTF-8 show as U+FFFD instead of stopping the dump.
std::string Quoted(const std::string& text) {
  // Indent -1 keeps the result on one line, and the first `false` leaves valid non-ASCII letters
  // unescaped. The default error handler would throw on a bad byte.
  return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// A key as it is, unless it holds control characters or bytes that are not UTF-8.
std::string KeyText(const std::string& key) {
  bool plain = IsValidUtf8({reinterpret_cast<const uint8_t*>(key.data()), key.size()});
  // Read as unsigned: in a signed char the bytes of multi-byte UTF-8 letters are negative and
  // would fail the 0x20 test.
  for (unsigned char c : key) plain = plain && c >= 0x20 && c != 0x7F;
  return plain ? key : Quoted(key);
}

void PrintValue(std::ostream& out, const PreferenceValue& value) {
  if (auto* i = std::get_if<int32_t>(&value)) {
    out << *i << " (int)";
  } else if (auto* f = std::get_if<float>(&value)) {
    // JSON widens the float to double, so 0.1f prints as 0.10000000149011612; NaN and infinity
    // print as null.
    out << nlohmann::json(*f).dump() << " (float)";
  } else if (auto* s = std::get_if<std::string>(&value)) {
    // The limit counts bytes: 200 are shown whole, 201 are cut. A cut inside a multi-byte
    // character shows as U+FFFD.
    if (s->size() <= kShownCharacters) out << Quoted(*s) << " (string)";
    else out << Quoted(s->substr(0, kShownCharacters)) << "... (string of " << s->size() << " bytes)";
  } else {
    const auto& foreign = std::get<ForeignPreference>(value);
    out << foreign.found << " (under the type " << Quoted(foreign.type) << ", which the game does not write)";
  }
}

void PrintRecord(std::ostream& out, const std::string& key, const PreferenceValue& value,
                 const std::filesystem::path& contentDir) {
  const std::string* text = std::get_if<std::string>(&value);
  // Set beforehand for a value that is not text, since the decoder is then skipped and cannot give
  // a reason.
  std::string error = Tarvel::NotTextReason(value);
  auto json = text ? Tarvel::DecodeRecordJson(*text, &error) : std::nullopt;
  if (!json) {
    out << "Player record (\"" << key << "\") cannot be read: " << error << "; stored as ";
    PrintValue(out, value);
    out << "\n";
    return;
  }
  out << "Player record (\"" << key << "\"):\n"
      << json->dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
  PlayerData record;
  // `json` is set only when `text` is non-null, so dereferencing it from here on is valid.
  Tarvel::RecordRead read = Tarvel::ReadRecord(*text, &record, TypeOf<PlayerData>(), key);
  if (!read.ok) {
    out << "This version of the game cannot load it: " << read.error << "\n";
    return;
  }
  if (!read.ignored.empty()) {
    out << "Fields this version of the game does not know (skipped when it loads the record):";
    for (const std::string& field : read.ignored) out << " " << field;
    out << "\n";
  }
  if (!read.adjusted.empty()) {
    out << "Values this version of the game cannot hold (it reads them as said):\n";
    for (const std::string& line : read.adjusted) out << "  " << line << "\n";
  }
  std::string levelError;
  const std::vector<std::string> replaced = PreviewRecordCheck(contentDir, *text, &levelError);
  if (!levelError.empty()) out << "The values the game would replace are not known: " << levelError << "\n";
  if (!replaced.empty()) out << "Values the game cannot use (it replaces them when it loads the record):\n";
  for (const std::string& line : replaced) out << "  " << line << "\n";
}

}  // namespace

int DumpSave(const std::filesystem::path& dataDir, const std::filesystem::path& contentDir, std::ostream& out,
             std::ostream& errors) {
  std::filesystem::path file = PreferenceStoreFile(dataDir);
  if (!AnythingAt(file)) {
    out << "The preference store is empty (" << file.string() << " does not exist).\n";
    return 0;
  }
  // Beside a running game its journal is read as it stands; otherwise a copy is read as the game
  // would open the store, so that the dump and the game come to the same verdict.
  const StoreAccess access = InstanceLock::HeldByAGame(dataDir) ? StoreAccess::ReadOnly : StoreAccess::Copy;
  // Filled completely before anything is printed, so a failed read leaves `out` untouched; the
  // temporary store is gone by the time printing starts.
  std::vector<std::pair<std::string, PreferenceValue>> entries;
  try {
    entries = SqlitePreferenceStore(file, access).All();
  } catch (const PreferenceStoreError& e) {
    errors << "frostfire: " << e.what() << "\n";
    return 2;
  }
  if (entries.empty()) {
    out << "The preference store is empty.\n";
    return 0;
  }
  const std::string saveKey = Tarvel::PlayerDataInstaller::saveKey;
  // A pass of its own puts the record first, wherever its key stands among the entries.
  for (const auto& [key, value] : entries)
    if (key == saveKey) PrintRecord(out, key, value, contentDir);
  out << "Other keys:\n";
  size_t others = 0;
  for (const auto& [key, value] : entries) {
    if (key == saveKey) continue;
    ++others;
    out << "  " << KeyText(key) << " = ";
    PrintValue(out, value);
    out << "\n";
  }
  if (others == 0) out << "  (none)\n";
  return 0;
}
