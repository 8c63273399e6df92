// PlumeauHelper: the normaliser, the log text and the hand-over to the analytics service.
#include "framework/PlumeauHelper.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Reflection.h"

PlumeauHelper& PlumeauHelper::Instance() {
  // The stored helper is used only while its object lives. Once that is gone with its scene, the
  // lookup and the Initialize call below run again.
  if (_instance) return *_instance;
  Engine& engine = Engine::Current();
  engine.System<Analytics>().Initialize();  // the second SDK's one initialisation call
  PlumeauHelper* helper = engine.scene().FindObjectOfType<PlumeauHelper>(/*includeInactive=*/true);
  // A helper placed in the scene wins over a new one because it carries the scene's own `logs`
  // value; a created one starts with logging on.
  if (!helper) helper = &engine.scene().CreateObject("PlumeauHelper").AddComponent<PlumeauHelper>();
  _instance = helper;
  return *helper;
}

void PlumeauHelper::CustomEvent(std::string_view eventName, const DataPair& data1, const DataPair& data2,
                                const DataPair& data3) {
  std::string name = StringConverter(eventName);
  // Built before the branch, so the log shows all present pairs even when data1 is missing and the
  // data is dropped. It must also come before `name` is moved away.
  AnalyticsData data = DataCreator(name, data1, data2, data3);
  // The SDK takes the data object only along with the first pair.
  if (data1) sdk().CustomEvent(std::move(name), std::move(data));
  else sdk().CustomEvent(std::move(name));
}

void PlumeauHelper::LevelStart(int32_t level, const DataPair& data1, const DataPair& data2, const DataPair& data3) {
  // Kept for LevelComplete and LevelFailed, which do not clear it; a further LevelStart replaces
  // it.
  levelEvent = sdk().Progression(level);
  sdk().ProgressionStart(*levelEvent, DataCreator("progression_start", data1, data2, data3));
}

void PlumeauHelper::LevelComplete(const DataPair& data1, const DataPair& data2, const DataPair& data3) {
  // DataCreator also writes the log text, so the event appears in the log even when the check
  // below stops it from being sent.
  AnalyticsData data = DataCreator("progression_complete", data1, data2, data3);
  if (!levelEvent) {
    Log::Error("PlumeauHelper on {}: LevelComplete without a LevelStart; call LevelStart(level) first. "
               "Nothing was sent.",
               gameObject().name);
    return;
  }
  sdk().ProgressionComplete(*levelEvent, std::move(data));
}

void PlumeauHelper::LevelFailed(const DataPair& data1, const DataPair& data2, const DataPair& data3) {
  AnalyticsData data = DataCreator("progression_failed", data1, data2, data3);
  if (!levelEvent) {
    Log::Error("PlumeauHelper on {}: LevelFailed without a LevelStart; call LevelStart(level) first. "
               "Nothing was sent.",
               gameObject().name);
    return;
  }
  sdk().ProgressionFailed(*levelEvent, std::move(data));
}

AnalyticsData PlumeauHelper::DataCreator(std::string_view eventName, const DataPair& data1, const DataPair& data2,
                                         const DataPair& data3) const {
  AnalyticsData data;
  std::string text = "=== PlumeauSDK: " + std::string(eventName) + "\n";
  for (const DataPair* pair : {&data1, &data2, &data3}) {
    if (!*pair) continue;
    // Keys are normalised before they are compared, so "StepName" and "step name" both become
    // step_name and count as one key.
    std::string key = StringConverter(std::string_view((*pair)->key));
    std::string value = StringConverter(std::string_view((*pair)->value));
    // The text is extended before key and value are moved into `data`. A repeated key is logged
    // each time: a=1, b=2, a=3 gives three log lines, but the data a=3, b=2.
    text += key + " = " + value + "\n";
    // A key given twice keeps its first place and takes the later value, as a dictionary would.
    auto same = std::find_if(data.begin(), data.end(), [&](const auto& entry) { return entry.first == key; });
    if (same != data.end()) same->second = std::move(value);
    else data.emplace_back(std::move(key), std::move(value));
  }
  if (logs) Log::Info("{}", text);
  return data;
}

std::string PlumeauHelper::StringConverter(std::string_view input) {
  std::string spaced;
  // Twice the input is the worst case, since each capital grows into two characters.
  spaced.reserve(input.size() * 2);
  for (char c : input) {
    if (c >= 'A' && c <= 'Z') {
      spaced += '_';
      spaced += static_cast<char>(c - 'A' + 'a');
    } else {
      spaced += c == ' ' ? '_' : c;
    }
  }
  std::string joined;
  joined.reserve(spaced.size());
  // "Upgrade House" arrives as "_upgrade__house" and leaves as "_upgrade_house". A pair is skipped
  // as a whole, so three underscores in a row leave two, not one.
  for (size_t i = 0; i < spaced.size(); ++i) {
    joined += spaced[i];
    if (spaced[i] == '_' && i + 1 < spaced.size() && spaced[i + 1] == '_') ++i;  // "__" -> "_"
  }
  // Only leading underscores are cut, such as the one a first capital produces; trailing ones
  // stay. Input of nothing but spaces or underscores gives an empty string.
  size_t first = joined.find_first_not_of('_');
  return first == std::string::npos ? std::string() : joined.substr(first);
}

void PlumeauHelper::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("logs", logs);
}

Analytics& PlumeauHelper::sdk() const { return engine().System<Analytics>(); }
