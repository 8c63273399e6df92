// Running the level's finishing sequence on a record held in memory, to hear what it replaces.
#include "app/RecordCheckPreview.h"

#include <memory>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/content/Content.h"
#include "engine/content/ContentError.h"
#include "engine/prefs/PreferenceStore.h"
#include "app/GameTypes.h"
#include "framework/PlayerDataInstaller.h"

std::vector<std::string> PreviewRecordCheck(const std::filesystem::path& contentDir, const std::string& recordText,
                                            std::string* error) {
  constexpr std::string_view kCheckWarning = "Saved record: ";
  RegisterGameTypes();
  EngineSettings settings;
  settings.sceneLoader = Content::SceneLoader();
  std::vector<std::string> replaced;
  LogCapture log;  // also keeps the game's start quiet
  try {
    Engine engine(settings);
    engine.System<Screen>().SetSize(540, 960);
    engine.System<Content>().SetRoot(contentDir);
    auto store = std::make_unique<MemoryPreferenceStore>();
    store->Set(Tarvel::PlayerDataInstaller::saveKey, recordText);
    engine.System<PlayerPrefs>().UseStore(std::move(store));
    engine.LoadSceneNow(0);
    engine.Tick(1.0f / 60.0f);  // the start sequence, whose level-finishing step runs the check
    engine.Quit();
  } catch (const ContentError& e) {
    *error = e.what();
    return {};
  }
  for (const LogCapture::Line& line : log.lines())
    if (line.level == LogLevel::Warning && line.text.starts_with(kCheckWarning))
      replaced.push_back(line.text.substr(kCheckWarning.size()));
  return replaced;
}
