// Rich text: the tag parser.
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace {

// The cast to unsigned char is needed because tolower is undefined for negative values, which
// UTF-8 bytes can be where char is signed. The copy keeps its length, so a position found in it
// also fits the original text.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Strips one matching pair only. A lone or mismatched quote stays, and the number or colour parse
// after it then fails.
std::string_view Unquote(std::string_view s) {
  s = Trim(s);
  if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
    return s.substr(1, s.size() - 2);
  return s;
}

// The whole string must be one non-negative int: "12" gives 12, while "12x", "-1", an empty string
// or a value too large for int gives none.
std::optional<int> ParseIndex(std::string_view s) {
  s = Unquote(s);
  int value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size() || value < 0) return std::nullopt;
  return value;
}

// Unlike ParseIndex, this neither trims nor unquotes, and it lets negative and infinite values
// through, so PushSize has to check the range.
std::optional<float> ParseNumber(std::string_view s) {
  float value = 0.0f;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
  return value;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The value of a "name=value" or "name value" attribute inside a tag, if the tag has it.
std::optional<std::string_view> Attribute(std::string_view inner, std::string_view name) {
  std::string lower = Lower(inner);
  size_t at = 0;
  // A hit counts only if it starts a word and '=' follows. In "myname=a name=b" the first hit
  // fails the word test, and the search goes on to return b. The search runs on the lowered copy,
  // so `name` must be lower case.
  while ((at = lower.find(name, at)) != std::string::npos) {
    bool startsWord = at == 0 || std::isspace(static_cast<unsigned char>(lower[at - 1]));
    size_t eq = at + name.size();
    while (eq < lower.size() && lower[eq] == ' ') ++eq;
    if (startsWord && eq < lower.size() && lower[eq] == '=') {
      // Cut from the original text, not the lowered copy, so an icon name keeps its case.
      std::string_view rest = Trim(inner.substr(eq + 1));
      if (!rest.empty() && (rest.front() == '"' || rest.front() == '\'')) {
        size_t close = rest.find(rest.front(), 1);
        // An unclosed quote makes the attribute count as absent.
        if (close == std::string_view::npos) return std::nullopt;
        return rest.substr(1, close - 1);
      }
      return rest.substr(0, std::min(rest.find(' '), rest.size()));
    }
    // Resuming after the failed hit keeps the search moving forward, so it ends.
    at = eq;
  }
  return std::nullopt;
}

// Colours and sizes are stacks, bold and italic are counts of open tags, and each new run copies
// the style current at that point. A parser serves one text, since Run moves the runs out at the
// end.
class Parser {
 public:
  // The label's own size is the bottom of the stack, as the empty colour is for colours. Pop keeps
  // that last entry, so back() in Styled is always valid.
  explicit Parser(float fontSize) : baseSize_(fontSize) { sizes_.push_back(fontSize); }

  std::vector<TextRun> Run(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
      char c = text[i];
      if (c == '\n') {
        Push(TextRunKind::LineBreak);
        ++i;
      } else if (c == '\r') {
        // Dropped, so that "\r\n" gives a single line break.
        ++i;
      } else if (c == '<') {
        size_t close = text.find('>', i + 1);
        if (close == std::string_view::npos) {
          Append(text.substr(i));
          break;
        }
        std::string_view inner = text.substr(i + 1, close - i - 1);
        if (inner.find('<') != std::string_view::npos) {
          Append("<");  // a stray '<' before a real tag: the tag gets its own chance
          ++i;
          continue;
        }
        // A rejected tag goes back in with its brackets and its inner spaces, because Trim only
        // narrowed the view handed to Tag.
        if (!Tag(Trim(inner))) Append(text.substr(i, close - i + 1));
        i = close + 1;
      } else {
        // The character at i is none of these three, so the stretch is at least one long and the
        // loop advances.
        size_t end = text.find_first_of("<\n\r", i);
        if (end == std::string_view::npos) end = text.size();
        Append(text.substr(i, end - i));
        i = end;
      }
    }
    return std::move(runs_);
  }

 private:
  TextRun Styled(TextRunKind kind) const {
    TextRun r;
    r.kind = kind;
    r.color = colors_.back();
    r.size = sizes_.back();
    r.bold = bold_ > 0;
    r.italic = italic_ > 0;
    return r;
  }

  TextRun& Push(TextRunKind kind) {
    runs_.push_back(Styled(kind));
    return runs_.back();
  }

  void Append(std::string_view s) {
    if (s.empty()) return;
    // NOTE: compared without the text, which would make a long text of many tags quadratic.
    TextRun style = Styled(TextRunKind::Text);
    // Text that comes back to the last run's style joins it: "a<b></b>b" gives one run "ab".
    // Comparing the kind keeps text out of a sprite or line break run.
    if (!runs_.empty() && SameStyle(runs_.back(), style)) {
      runs_.back().text += s;
      return;
    }
    style.text = std::string(s);
    runs_.push_back(std::move(style));
  }

  static bool SameStyle(const TextRun& a, const TextRun& b) {
    return a.kind == b.kind && a.spriteIndex == b.spriteIndex && a.spriteName == b.spriteName && a.color == b.color &&
           a.size == b.size && a.bold == b.bold && a.italic == b.italic;
  }

  // Applies one tag (the text between '<' and '>'); false when it is not a tag we know.
  bool Tag(std::string_view inner) {
    if (inner.empty()) return false;
    std::string lower = Lower(inner);
    if (lower == "br" || lower == "br/" || lower == "br /") {
      Push(TextRunKind::LineBreak);
      return true;
    }
    if (lower == "b" || lower == "i") {
      // Counting lets equal tags nest: in "<b><b>x</b>y</b>" the y is still bold.
      ++(lower == "b" ? bold_ : italic_);
      return true;
    }
    if (lower == "/b") return Close(bold_);
    if (lower == "/i") return Close(italic_);
    if (lower == "/color") return Pop(colors_);
    if (lower == "/size") return Pop(sizes_);
    // The '#' stays in the value, since ParseColor uses it to tell hex digits from a name.
    if (lower.front() == '#') return PushColor(inner);
    if (lower.starts_with("color=")) return PushColor(inner.substr(6));
    if (lower.starts_with("size=")) return PushSize(Unquote(inner.substr(5)));
    // This prefix also matches words such as "sprites"; Sprite turns those down itself.
    if (lower.starts_with("sprite")) return Sprite(inner);
    return false;
  }

  static bool Close(int& depth) {
    // Refusing at zero keeps the count from going negative, which would swallow a later opening
    // tag.
    if (depth == 0) return false;
    --depth;
    return true;
  }

  template <class T>
  static bool Pop(std::vector<T>& stack) {
    if (stack.size() <= 1) return false;  // the label's own style is not a tag to close
    stack.pop_back();
    return true;
  }

  bool PushColor(std::string_view value) {
    std::optional<glm::vec4> c = ParseColor(Unquote(value));
    if (!c) return false;
    colors_.push_back(c);
    return true;
  }

  bool PushSize(std::string_view value) {
    if (value.empty()) return false;
    float size = 0.0f;
    // Relative sizes start from the label's size, not from an enclosing size tag. On a label of
    // 36, "50%" gives 18 and "+4" gives 40, at any nesting depth.
    if (value.back() == '%') {
      auto pct = ParseNumber(value.substr(0, value.size() - 1));
      if (!pct) return false;
      size = baseSize_ * *pct / 100.0f;
    } else if (value.front() == '+' || value.front() == '-') {
      // The sign is cut off and applied by hand because from_chars does not accept a leading '+'.
      auto delta = ParseNumber(value.substr(1));
      if (!delta) return false;
      size = baseSize_ + (value.front() == '+' ? *delta : -*delta);
    } else {
      auto n = ParseNumber(value);
      if (!n) return false;
      size = *n;
    }
    // "inf", "1e38%" and the like parse as numbers, but no text can be laid out at that size.
    if (!std::isfinite(size) || size <= 0.0f || size > kMaxRichTextSize) return false;
    sizes_.push_back(size);
    return true;
  }

  // Every failure returns before the run is added, so a rejected tag leaves no half-made sprite
  // behind and Run can keep it as text.
  bool Sprite(std::string_view inner) {
    std::string lower = Lower(inner);
    TextRun sprite = Styled(TextRunKind::Sprite);
    if (lower.starts_with("sprite=")) {
      auto index = ParseIndex(inner.substr(7));
      if (!index) return false;  // <sprite="asset" ...> names an icon set we do not have
      sprite.spriteIndex = *index;
    } else if (lower.size() > 6 && lower[6] == ' ') {
      std::string_view attrs = inner.substr(7);
      // The name wins when both attributes are given; an empty name falls through to the index.
      if (auto name = Attribute(attrs, "name"); name && !name->empty()) {
        sprite.spriteName = std::string(*name);
      } else if (auto idx = Attribute(attrs, "index")) {
        auto index = ParseIndex(*idx);
        if (!index) return false;
        sprite.spriteIndex = *index;
      } else {
        return false;
      }
    } else {
      return false;
    }
    runs_.push_back(std::move(sprite));
    return true;
  }

  float baseSize_;
  std::vector<TextRun> runs_;
  std::vector<std::optional<glm::vec4>> colors_{std::nullopt};
  std::vector<float> sizes_;
  int bold_ = 0;
  int italic_ = 0;
};

}  // namespace

glm::vec4 TextRun::ColorOn(glm::vec4 labelColor) const {
  // With a tag alpha of 0.5 on a label alpha of 0.5, the return below gives 0.25.
  if (!color) return labelColor;
  return {color->x, color->y, color->z, color->w * labelColor.w};
}

std::vector<TextRun> ParseRichText(std::string_view text, float fontSize) { return Parser(fontSize).Run(text); }

std::optional<glm::vec4> ParseColor(std::string_view text) {
  text = Trim(text);
  if (text.empty()) return std::nullopt;
  if (text.front() == '#') {
    std::string_view hex = text.substr(1);
    std::vector<int> digits;
    for (char c : hex) {
      int d = HexDigit(c);
      if (d < 0) return std::nullopt;
      digits.push_back(d);
    }
    // Alpha starts at 1, so the forms with 3 or 6 digits come out opaque.
    glm::vec4 c(1.0f);
    if (digits.size() == 3 || digits.size() == 4) {
      // Multiplying by 17 doubles the digit: f is 15 * 17 = 255 and 8 is 136, or 88 in hex. So
      // #f80 equals #ff8800.
      for (size_t i = 0; i < digits.size(); ++i) c[static_cast<int>(i)] = static_cast<float>(digits[i] * 17) / 255.0f;
    } else if (digits.size() == 6 || digits.size() == 8) {
      // Each pair is one byte: "80" is 8 * 16 + 0 = 128, about 0.502.
      for (size_t i = 0; i < digits.size() / 2; ++i)
        c[static_cast<int>(i)] = static_cast<float>(digits[2 * i] * 16 + digits[2 * i + 1]) / 255.0f;
    } else {
      return std::nullopt;
    }
    return c;
  }
  struct Named {
    const char* name;
    glm::vec4 color;
  };
  // Names here must be lower case, as they are compared with the lowered text.
  static const Named kNamed[] = {
      {"red", {1, 0, 0, 1}},          {"green", {0, 1, 0, 1}},
      {"blue", {0, 0, 1, 1}},         {"white", {1, 1, 1, 1}},
      {"black", {0, 0, 0, 1}},        {"yellow", {1, 1, 0, 1}},
      {"orange", {1, 128 / 255.0f, 0, 1}}, {"purple", {160 / 255.0f, 32 / 255.0f, 240 / 255.0f, 1}},
      {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
      {"clear", {0, 0, 0, 0}},
  };
  std::string lower = Lower(text);
  for (const Named& n : kNamed)
    if (lower == n.name) return n.color;
  return std::nullopt;
}
