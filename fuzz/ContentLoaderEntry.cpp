// Fuzz entry point of the content loader: the input is written as one file of a scratch content
// folder that also holds the shipped templates, configs and models (so that references into them
// resolve), then loaded by a fresh Content as a template (an object tree, no callbacks run) and
// as an asset. Each ends in its object or in a ContentError; an accepted tree is written back.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <system_error>

#include <nlohmann/json.hpp>

#include "FuzzTargets.h"
#include "app/GameTypes.h"
#include "engine/Engine.h"
#include "engine/content/Content.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kInput = "fuzz/Input.json";

// A folder of this process's own, removed when the program ends normally.
class ScratchContent {
 public:
  ScratchContent() {
    std::string pattern = (fs::temp_directory_path() / "frostfire-fuzz-content-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder in " + pattern);
    root_ = pattern;
    fs::create_directories(root_ / "fuzz");
    for (const char* shipped : {"templates", "config", "models"})
      fs::create_directory_symlink(fs::path(FROSTFIRE_SOURCE_CONTENT_DIR) / shipped, root_ / shipped);
  }
  ~ScratchContent() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);  // removes the links, never what they point at
  }

  const fs::path& root() const { return root_; }
  void Write(std::span<const uint8_t> bytes) const {
    std::ofstream out(root_ / kInput, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write the input into " + root_.string());
  }

 private:
  fs::path root_;
};

const ScratchContent& Folder() {
  static const ScratchContent folder;
  return folder;
}

}  // namespace

FuzzOutcome FuzzContentLoader(std::span<const uint8_t> bytes) {
  RegisterGameTypes();
  Folder().Write(bytes);
  // The engine only hosts the template store: nothing is stepped. One engine runs at a time, so
  // a fuzzer's own (made once, for speed) is used when there is one.
  std::optional<Engine> own;
  Engine& engine = Engine::HasCurrent() ? Engine::Current() : own.emplace();
  // A Content of its own each time: the last input's cached files must not answer for this one.
  Content content(engine);
  content.SetRoot(Folder().root());

  bool accepted = false;
  std::string why;
  try {
    GameObject& root = content.Template(kInput);
    (void)content.WriteTemplate(root).dump();
    accepted = true;
  } catch (const ContentError& e) {
    why = Rejected("the content loader", e.what()).rejection;
  }
  try {
    (void)content.Asset(kInput);
    accepted = true;
  } catch (const ContentError& e) {
    why += "; as an asset: " + Rejected("the content loader", e.what()).rejection;
  }
  if (accepted) return Accepted();
  return {.accepted = false, .rejection = why};
}
