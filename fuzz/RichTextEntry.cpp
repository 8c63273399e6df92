// Fuzz entry point of the rich-text parser: every text parses (a bad tag is kept as text), and
// every run is one a renderer can lay out: a finite positive size, colours within 0..1, no empty
// text run, and valid UTF-8 in, valid UTF-8 out.
#include <cmath>
#include <string>

#include "FuzzTargets.h"
#include "engine/serial/CborCheck.h"
#include "engine/ui/RichText.h"

namespace {

constexpr float kLabelSize = 36.0f;

bool Utf8(std::string_view s) { return IsValidUtf8({reinterpret_cast<const uint8_t*>(s.data()), s.size()}); }

void CheckColor(const glm::vec4& c, const char* what) {
  for (int i = 0; i < 4; ++i)
    if (!(c[i] >= 0.0f && c[i] <= 1.0f)) throw FuzzFinding(std::string(what) + " has a component outside 0..1");
}

}  // namespace

FuzzOutcome FuzzRichText(std::span<const uint8_t> bytes) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  const bool utf8 = Utf8(text);
  size_t characters = 0;
  for (const TextRun& run : ParseRichText(text, kLabelSize)) {
    if (!std::isfinite(run.size) || run.size <= 0.0f)
      throw FuzzFinding("a run's font size is " + std::to_string(run.size));
    if (run.color) CheckColor(*run.color, "a run's colour");
    if (run.kind == TextRunKind::Text) {
      if (run.text.empty()) throw FuzzFinding("an empty text run");
      if (utf8 && !Utf8(run.text)) throw FuzzFinding("valid UTF-8 in, a run of invalid UTF-8 out");
      characters += run.text.size();
    }
    if (run.kind == TextRunKind::Sprite && run.spriteIndex < 0 && run.spriteName.empty())
      throw FuzzFinding("a sprite with neither an index nor a name");
  }
  if (characters > text.size()) throw FuzzFinding("the runs hold more text than was given");
  if (auto color = ParseColor(text)) CheckColor(*color, "a parsed colour");
  return Accepted();
}
