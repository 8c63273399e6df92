#include "app/DumpSave.h"

#include <ostream>

#include <nlohmann/json.hpp>

#include "engine/prefs/PreferenceStore.h"
#include "framework/PlayerDataInstaller.h"
#include "framework/SaveExtension.h"

namespace {

void PrintValue(std::ostream& out, const PreferenceValue& value) {
  if (auto* i = std::get_if<int32_t>(&value)) out << *i << " (int)";
  else if (auto* f = std::get_if<float>(&value)) out << nlohmann::json(*f).dump() << " (float)";
  else out << nlohmann::json(std::get<std::string>(value)).dump() << " (string)";
}

}  // namespace

int DumpSave(const std::filesystem::path& dataDir, std::ostream& out, std::ostream& errors) {
  std::filesystem::path file = dataDir / "prefs.sqlite3";
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    out << "The preference store is empty (" << file.string() << " does not exist).\n";
    return 0;
  }
  std::vector<std::pair<std::string, PreferenceValue>> entries;
  try {
    entries = SqlitePreferenceStore(file).All();
  } catch (const std::runtime_error& e) {
    errors << "frostfire: " << e.what() << "\n";
    return 2;
  }
  if (entries.empty()) {
    out << "The preference store is empty.\n";
    return 0;
  }
  const std::string saveKey = Tarvel::PlayerDataInstaller::saveKey;
  for (const auto& [key, value] : entries) {
    if (key != saveKey) continue;
    const std::string* text = std::get_if<std::string>(&value);
    std::string error = "it is not a string";
    auto json = text ? Tarvel::SaveExtension::DecodeToJson(*text, &error) : std::nullopt;
    if (json) {
      out << "Player record (\"" << saveKey << "\"):\n" << json->dump(2) << "\n";
    } else {
      out << "Player record (\"" << saveKey << "\") cannot be read: " << error << "; stored as ";
      PrintValue(out, value);
      out << "\n";
    }
  }
  out << "Other keys:\n";
  size_t others = 0;
  for (const auto& [key, value] : entries) {
    if (key == saveKey) continue;
    ++others;
    out << "  " << key << " = ";
    PrintValue(out, value);
    out << "\n";
  }
  if (others == 0) out << "  (none)\n";
  return 0;
}
