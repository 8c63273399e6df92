// The value codec: reflected values to JSON and back (see JsonValue.h).
#include "engine/content/JsonValue.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <memory>
#include <utility>

#include <fmt/format.h>

#include "engine/PrintableText.h"
#include "engine/Transform.h"

using json = nlohmann::json;
using ojson = nlohmann::ordered_json;

// Converts values between memory and JSON, driven by the TypeInfo that describes each field.
// Writer and Reader each switch on the field's kind and recurse through lists, maps and records,
// extending a JSON pointer path as they descend so that a message can name the exact spot. Object
// references are handed to a JsonReferences, and a null pointer to one means that only null
// references can pass. Reader has two modes: without RecordReadNotes any mismatch throws
// ContentError, while with notes unknown names, unknown keys and out-of-range scalar numbers are
// noted and reading goes on. The functions at the end are thin entries that choose the mode. A
// throw can leave the destination partly filled, as values are written while they are read.
std::string JsonPointerKey(const std::string& path, std::string_view key) {
  std::string out = path + "/";
  for (char c : key) {
    // A JSON pointer uses "/" as its separator and "~" as its escape sign, so both are replaced
    // inside a key: "a/b" becomes "a~1b" and stays one step of the path.
    if (c == '~') out += "~0";
    else if (c == '/') out += "~1";
    else out += c;
  }
  return out;
}

std::string JsonPointerIndex(const std::string& path, size_t index) { return path + "/" + std::to_string(index); }

// Arrays and objects are summarised by size or by keys instead of being dumped, so a message about
// a large value stays short.
std::string DescribeJson(const json& value) {
  switch (value.type()) {
    case json::value_t::null: return "null";
    case json::value_t::boolean: return value.get<bool>() ? "true" : "false";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned: return "integer " + value.dump();
    case json::value_t::number_float: return "number " + value.dump();
    case json::value_t::string: {
      std::string s = value.get<std::string>();
      if (s.size() > 40) s = s.substr(0, 37) + "...";
      return "string " + json(s).dump();
    }
    case json::value_t::array: return "array of " + std::to_string(value.size());
    case json::value_t::object: {
      std::string keys;
      for (const auto& [key, _] : value.items()) {
        // The length is tested before a key is added, so the list may pass 40 characters by one
        // key before ", ..." closes it.
        if (keys.size() > 40) {
          keys += ", ...";
          break;
        }
        keys += (keys.empty() ? "" : ", ") + key;
      }
      return "object {" + keys + "}";
    }
    default: return "value " + value.dump();
  }
}

// The base class refuses every reference, and a derived resolver overrides this to give references
// a meaning. The file name is left empty because the writing side is never told one.
ojson JsonReferences::Write(Object& target, const TypeInfo&, const std::string& path) {
  throw ContentError("", path, "a reference to " + ReadableTypeName(typeid(target)) + " cannot be written here");
}

// Reader handles null itself before it asks a resolver, so from there this sees only non-null
// values, which the base class rejects.
Object* JsonReferences::Read(const json& value, const TypeInfo&, const std::string& path) {
  throw ContentError("", path, "expected null (object references are not allowed here), found " + DescribeJson(value));
}

namespace {
// NOTE: TypeInfo does not say whether an Int is 8 or 64 bits or a Float single or double; a
// value stored and read back through its own accessors in scratch storage tells.
alignas(std::max_align_t) thread_local unsigned char probe[sizeof(long double)];

// The setter narrows to the field's real width and the getter widens again, so a value that does
// not fit comes back changed: 300 through an unsigned 8-bit field returns as 44. The scratch bytes
// are shared within a thread, so they are cleared first and nothing in them outlasts the call.
bool FitsInt(const TypeInfo& type, int64_t value) {
  std::memset(probe, 0, sizeof probe);
  type.setInt(probe, value);
  return type.getInt(probe) == value;
}

// The widest of the integer ranges the field's type holds.
std::pair<int64_t, int64_t> IntRange(const TypeInfo& type) {
  // Ordered from widest to narrowest, since the first range whose two ends both survive is taken.
  // A signed 32-bit field fails the first two rows, as 4294967295 comes back as -1, and matches
  // the third. Moving a narrow row up would make wider fields report too small a range.
  constexpr std::pair<int64_t, int64_t> kRanges[] = {
      {std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()},
      {0, std::numeric_limits<uint32_t>::max()},
      {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()},
      {0, std::numeric_limits<uint16_t>::max()},
      {std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()},
      {0, std::numeric_limits<uint8_t>::max()},
      {std::numeric_limits<int8_t>::min(), std::numeric_limits<int8_t>::max()}};
  for (const auto& range : kRanges)
    if (FitsInt(type, range.first) && FitsInt(type, range.second)) return range;
  // Reached when no row fits; then only 0 counts as in range.
  return {0, 0};
}

// 0.1 has no exact binary form, so its float and double approximations differ: a float field
// returns about 0.10000000149 and the comparison tells them apart. A value such as 0.5 would be
// exact in both and tell nothing.
bool IsSinglePrecision(const TypeInfo& type) {
  std::memset(probe, 0, sizeof probe);
  type.setFloat(probe, 0.1);
  return type.getFloat(probe) != 0.1;
}

// Whether a double converts to a float without leaving its range (NaN and the infinities do;
// a finite double beyond the largest float has no float).
bool FitsFloat(double value) {
  // The test is made on the double, before any cast, because converting a finite double beyond the
  // float range is undefined behaviour.
  return !std::isfinite(value) || std::abs(value) <= static_cast<double>(std::numeric_limits<float>::max());
}

// The double whose shortest text is the shortest text of the float, so 0.1f is written "0.1".
double ShortestFloat(float f) {
  // Going through text is the point here: widening 0.1f directly gives about 0.10000000149, while
  // its shortest text "0.1" parses to the double that prints as "0.1". NumberJson sends only
  // finite values here.
  char text[64];
  auto end = std::to_chars(text, text + sizeof text, f).ptr;
  double d = 0.0;
  std::from_chars(text, end, d);
  return d;
}

// JSON has no NaN or infinity; they are written as text so that nothing is lost.
ojson NumberJson(double value, bool single) {
  // NaN and the infinities must be caught before the finite path. ReadNumber accepts exactly these
  // three spellings, so a change to one needs the same change in the other.
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  return single ? ShortestFloat(static_cast<float>(value)) : value;
}

// Returns false for anything that is neither a number nor one of the three special texts, and then
// leaves `out` untouched; callers turn that into their own error.
bool ReadNumber(const json& j, double& out) {
  if (j.is_number()) {
    out = j.get<double>();
    return true;
  }
  if (!j.is_string()) return false;
  const std::string& s = j.get_ref<const std::string&>();
  if (s == "nan") out = std::numeric_limits<double>::quiet_NaN();
  else if (s == "inf") out = std::numeric_limits<double>::infinity();
  else if (s == "-inf") out = -std::numeric_limits<double>::infinity();
  else return false;
  return true;
}

// Components are written as single precision whatever V is, which suits the float vectors used
// here.
template <class V, int N>
ojson VectorJson(const V& v) {
  ojson out = ojson::array();
  for (int i = 0; i < N; ++i) out.push_back(NumberJson(v[i], true));
  return out;
}

// Euler angles rounded to a thousandth of a degree in [0, 360): the same rotation reads back to
// the same text, where raw float angles would drift in the last digits on every save.
ojson EulerJson(const glm::quat& q) {
  glm::vec3 e = ToEulerDegrees(q);
  ojson out = ojson::array();
  for (int i = 0; i < 3; ++i) {
    double a = std::round(static_cast<double>(e[i]) * 1000.0) / 1000.0;
    // Rounding can lift an angle up to the full turn, so this has to follow it: 359.9996 rounds to
    // 360.0 and is written as 0.
    if (a >= 360.0) a -= 360.0;
    if (a == 0.0) a = 0.0;  // no "-0.0"
    out.push_back(a);
  }
  return out;
}

// A colour component in whole 1/255 steps, or -1.
int ColourByte(float c) {
  // Written as a negated range test so that NaN, for which every comparison is false, is rejected
  // too.
  if (!(c >= 0.0f && c <= 1.0f)) return -1;
  int k = static_cast<int>(std::lround(c * 255.0f));
  // The exact comparison means hex text is used only when it loses nothing. 0.5 gives k = 128, but
  // 128/255 is about 0.502, so the result is -1. Reader's Colour divides by 255.0f in the same
  // way, which makes the round trip exact.
  return static_cast<float>(k) / 255.0f == c ? k : -1;
}

ojson Vec4Json(const glm::vec4& v) {
  int bytes[4];
  bool colour = true;
  // The && stops calling ColourByte after the first component that fails, leaving later bytes
  // unset; they are read only when all four succeeded.
  for (int i = 0; i < 4; ++i) colour = colour && (bytes[i] = ColourByte(v[i])) >= 0;
  if (colour) {
    static const char* digits = "0123456789ABCDEF";
    std::string s = "#";
    // Full alpha is dropped because the reader assumes it: (1, 0, 0, 1) becomes "#FF0000" and (1,
    // 0, 0, 0) becomes "#FF000000".
    for (int i = 0; i < (bytes[3] == 255 ? 3 : 4); ++i) {
      s += digits[bytes[i] >> 4];
      s += digits[bytes[i] & 15];
    }
    return s;
  }
  return VectorJson<glm::vec4, 4>(v);
}

// When several entries share a value, the first one listed supplies the name.
std::string EnumText(const TypeInfo& type, int64_t value) {
  for (const EnumEntry& e : type.enumEntries)
    if (e.value == value) return std::string(e.name);
  return std::to_string(value);  // a value without a name is kept as its number
}

std::string EnumNameList(const TypeInfo& type) {
  std::string names;
  for (const EnumEntry& e : type.enumEntries) names += (names.empty() ? "" : ", ") + std::string(e.name);
  return names;
}

// JSON object keys are text, so only kinds with a text form that Key can turn back are supported;
// any other kind throws.
std::string KeyText(const void* key, const TypeInfo& type, const std::string& path) {
  switch (type.kind) {
    case FieldKind::String: return *static_cast<const std::string*>(key);
    case FieldKind::Int: return std::to_string(type.getInt(key));
    case FieldKind::Enum: return EnumText(type, type.getInt(key));
    default: throw ContentError("", path, "a map keyed by " + type.name + " cannot be written");
  }
}

class Writer {
 public:
  explicit Writer(JsonReferences* references) : references_(references) {}

  // Recursion follows the TypeInfo: lists and maps pass on their element type, and records go
  // through Record. The path is carried only for error messages and reference resolvers, and does
  // not alter the output.
  ojson Write(const void* value, const TypeInfo& type, const std::string& path) {
    switch (type.kind) {
      case FieldKind::Bool: return type.getInt(value) != 0;
      case FieldKind::Int: return type.getInt(value);
      case FieldKind::Float: return NumberJson(type.getFloat(value), IsSinglePrecision(type));
      case FieldKind::String: return *static_cast<const std::string*>(value);
      case FieldKind::Vec2: return VectorJson<glm::vec2, 2>(*static_cast<const glm::vec2*>(value));
      case FieldKind::Vec3: return VectorJson<glm::vec3, 3>(*static_cast<const glm::vec3*>(value));
      case FieldKind::Vec4: return Vec4Json(*static_cast<const glm::vec4*>(value));
      case FieldKind::Quat: return EulerJson(*static_cast<const glm::quat*>(value));
      case FieldKind::Enum: {
        int64_t v = type.getInt(value);
        std::string name = EnumText(type, v);
        // An unnamed value is written as a JSON number, not as digits in a string, because
        // EnumValue matches strings against names only.
        return name == std::to_string(v) ? ojson(v) : ojson(name);
      }
      case FieldKind::Object: {
        Object* target = type.getObject(value);
        if (!target) return nullptr;
        // With no resolver given, the base class stands in and throws, so a null pointer is the
        // only reference that can be written.
        JsonReferences none;
        return (references_ ? references_ : &none)->Write(*target, type, path);
      }
      case FieldKind::List: {
        ojson out = ojson::array();
        size_t n = type.size(value);
        for (size_t i = 0; i < n; ++i)
          out.push_back(Write(type.at(const_cast<void*>(value), i), *type.element, JsonPointerIndex(path, i)));
        return out;
      }
      case FieldKind::Map: {
        ojson out = ojson::object();
        type.forEach(value, [&](const void* key, const void* v) {
          std::string k = KeyText(key, *type.key, path);
          // The output key is the plain text; escaping applies only to the path used in messages.
          out[k] = Write(v, *type.element, JsonPointerKey(path, k));
        });
        return out;
      }
      case FieldKind::Struct: return Record(const_cast<void*>(value), type, path);
      case FieldKind::Shared: {
        void* record = type.getShared(value);
        return record ? Record(record, type, path) : ojson(nullptr);
      }
    }
    return nullptr;
  }

 private:
  // Serves both plain structs and shared records. The ordered JSON type keeps insertion order, so
  // fields appear in the order CollectFields returns them.
  ojson Record(void* record, const TypeInfo& type, const std::string& path) {
    ojson out = ojson::object();
    for (const FieldSlot& f : CollectFields(record, type))
      out[std::string(f.name)] = Write(f.value, *f.type, JsonPointerKey(path, f.name));
    return out;
  }

  JsonReferences* references_;
};

// Declared ahead because the two are mutually recursive: Reader::Read calls this for nested
// records, and this makes a Reader for each field.
void ReadFields(const json& j, const std::vector<FieldSlot>& fields, const std::string& ownerName,
                const std::string& file, const std::string& path, JsonReferences* references,
                std::initializer_list<std::string_view> ownKeys, RecordReadNotes* record);

// A tampered pile of a million entries must not flood the log: the first lines tell the story.
constexpr size_t kMaxRecordNotes = 20;

// The list stops at 21 entries: 20 real lines, then one closing remark. That remark pushes the
// size past the limit, so later calls match neither branch and add nothing.
void NoteLine(RecordReadNotes& notes, const std::string& line) {
  if (notes.adjusted.size() < kMaxRecordNotes) notes.adjusted.push_back(PrintableText(line));
  else if (notes.adjusted.size() == kMaxRecordNotes) notes.adjusted.push_back("(more values like these are not listed)");
}

// A value of a stored record the game does not know (an enumeration name): the container
// reading it leaves it out, or keeps the field as it was.
struct UnknownValue {
  std::string found;
};

class Reader {
 public:
  // With `record`, a stored record is read: what RecordReadNotes lists is noted there instead
  // of being an error.
  Reader(const std::string& file, JsonReferences* references, RecordReadNotes* record = nullptr)
      : file_(file), references_(references), record_(record) {}

  // Overwrites `value` according to its kind. Scalars are converted before they are assigned, so a
  // rejected scalar leaves the old one in place; lists and maps are emptied first and may be left
  // half read by an error.
  void Read(const json& j, void* value, const TypeInfo& type, const std::string& path) {
    switch (type.kind) {
      case FieldKind::Bool:
        if (!j.is_boolean()) Expected(path, type, j);
        type.setInt(value, j.get<bool>() ? 1 : 0);
        return;
      case FieldKind::Int: type.setInt(value, Integer(j, type, path)); return;
      case FieldKind::Float: type.setFloat(value, Number(j, type, path)); return;
      case FieldKind::String:
        if (!j.is_string()) Expected(path, type, j);
        *static_cast<std::string*>(value) = j.get<std::string>();
        return;
      case FieldKind::Vec2: *static_cast<glm::vec2*>(value) = Vector<glm::vec2, 2>(j, type, path); return;
      case FieldKind::Vec3: *static_cast<glm::vec3*>(value) = Vector<glm::vec3, 3>(j, type, path); return;
      case FieldKind::Vec4:
        *static_cast<glm::vec4*>(value) = j.is_string() ? Colour(j, type, path) : Vector<glm::vec4, 4>(j, type, path);
        return;
      case FieldKind::Quat:
        *static_cast<glm::quat*>(value) = EulerDegrees(Vector<glm::vec3, 3>(j, type, path));
        return;
      case FieldKind::Enum: type.setInt(value, EnumValue(j, type, path)); return;
      case FieldKind::Object: {
        // Null is settled before the resolver is consulted, so clearing a reference works even
        // where references are not allowed.
        if (j.is_null()) {
          type.setObject(value, nullptr);
          return;
        }
        if (!references_) Fail(path, "expected null (object references are not allowed here), found " + DescribeJson(j));
        Object* target = references_->Read(j, type, path);
        assert(type.accepts(target) && "JsonReferences::Read returns objects the field accepts");
        type.setObject(value, target);
        return;
      }
      case FieldKind::List: {
        if (!j.is_array()) Expected(path, type, j);
        type.resize(value, 0);  // fresh elements, so records missing a field get its default
        type.resize(value, j.size());
        // `i` walks the JSON and `kept` the list. For [A, X, B] with X unknown, A goes to slot 0,
        // X leaves `kept` at 1, B goes to slot 1, and the final resize cuts the list to 2. Notes
        // use `i`, so they point at the position in the file.
        size_t kept = 0;
        for (size_t i = 0; i < j.size(); ++i) {
          try {
            Read(j[i], type.at(value, kept), *type.element, JsonPointerIndex(path, i));
            ++kept;
          } catch (const UnknownValue& unknown) {
            // Only an enumeration element throws it, before writing: its slot takes the next one.
            Note(JsonPointerIndex(path, i), unknown.found, "which the game does not know; the entry is left out");
          }
        }
        type.resize(value, kept);
        return;
      }
      case FieldKind::Map: {
        if (!j.is_object()) Expected(path, type, j);
        // The map is replaced, not merged: entries it held before are gone even if the JSON object
        // is empty.
        type.clear(value);
        for (const auto& [key, item] : j.items()) {
          std::string itemPath = JsonPointerKey(path, key);
          // Owns the temporary key, so it is released on a normal pass, on the `continue` below
          // and when an error is thrown.
          std::unique_ptr<void, void (*)(void*)> k(type.newKey(), type.deleteKey);
          try {
            Key(key, k.get(), *type.key, itemPath);
          } catch (const UnknownValue&) {
            NoteLine(*record_, itemPath + ": a key the game does not know; the entry is left out");
            continue;
          }
          try {
            // The entry is inserted before its value is read, so when the value turns out to be
            // unknown the entry already exists with what the insertion gave it. An unknown key is
            // different: it fails earlier and nothing is inserted.
            Read(item, type.insert(value, k.get()), *type.element, itemPath);
          } catch (const UnknownValue& unknown) {
            Note(itemPath, unknown.found, "which the game does not know; the entry keeps its default");
          }
        }
        return;
      }
      case FieldKind::Struct:
        // Fields that the JSON does not mention keep what they hold, as ReadFields walks the keys
        // of the JSON and not the fields.
        ReadFields(j, CollectFields(value, type), type.name, file_, path, references_, {}, record_);
        return;
      case FieldKind::Shared:
        if (j.is_null()) {
          type.resetShared(value);
          return;
        }
        if (!j.is_object()) Fail(path, "expected " + type.name + " (an object) or null, found " + DescribeJson(j));
        // Must come before getShared, whose pointer is the record that CollectFields walks and
        // ReadFields fills.
        type.makeShared(value);
        ReadFields(j, CollectFields(type.getShared(value), type), type.name, file_, path, references_, {}, record_);
        return;
    }
  }

 private:
  [[noreturn]] void Fail(const std::string& path, const std::string& message) const {
    throw ContentError(file_, path, message);
  }
  [[noreturn]] void Expected(const std::string& path, const TypeInfo& type, const json& found) const {
    Fail(path, "expected " + type.name + ", found " + DescribeJson(found));
  }
  void Note(const std::string& path, const std::string& found, const std::string& what) const {
    NoteLine(*record_, (path.empty() ? "/" : path) + " is " + found + ", " + what);
  }
  // A number beyond its field's range: an error in content; in a record, the nearest it holds.
  template <class N>
  N OutOfRange(const std::string& path, const TypeInfo& type, const json& found, N nearest) const {
    // In content this throws and never returns. In a record it notes the clamp and returns
    // `nearest`: 300 read into an unsigned 8-bit field gives 255, and -5 gives 0.
    if (!record_) Fail(path, "expected " + type.name + ", found " + DescribeJson(found) + ", which is out of range");
    Note(path, found.dump(), fmt::format("beyond what the game holds; it reads {} instead", nearest));
    return nearest;
  }

  int64_t Integer(const json& j, const TypeInfo& type, const std::string& path) const {
    const auto [low, high] = IntRange(type);
    int64_t v = 0;
    // The unsigned case must come first, because the library also counts unsigned numbers as
    // integers. Read as int64_t, 18446744073709551615 would turn into -1 and slip past the upper
    // bound. `high` is never negative, so its cast is exact.
    if (j.is_number_unsigned()) {
      if (j.get<uint64_t>() > static_cast<uint64_t>(high)) return OutOfRange(path, type, j, high);
      v = j.get<int64_t>();
    } else if (j.is_number_integer()) {
      v = j.get<int64_t>();
    } else if (j.is_number_float() && std::floor(j.get<double>()) == j.get<double>()) {
      const double d = j.get<double>();  // 3.0 is an integer; 1.5 is not
      // Casting a double outside the int64_t range is undefined, so the limit sits a little inside
      // 2^63, which is about 9.22e18. Infinity ends here as well, while NaN already failed the
      // floor comparison.
      if (d < -9.0e18 || d > 9.0e18) return OutOfRange(path, type, j, d < 0 ? low : high);
      v = static_cast<int64_t>(d);
    } else {
      Expected(path, type, j);
    }
    // The earlier checks only made the conversion to int64_t valid; this one applies the lower
    // bound and the narrower field widths.
    if (v < low || v > high) return OutOfRange(path, type, j, v < low ? low : high);
    return v;
  }

  double Number(const json& j, const TypeInfo& type, const std::string& path) const {
    double v = 0.0;
    if (!ReadNumber(j, v)) Expected(path, type, j);
    // Only single-precision fields have a range to exceed. NaN and the infinities pass, as a float
    // can hold them.
    if (IsSinglePrecision(type) && !FitsFloat(v)) {
      const double largest = std::numeric_limits<float>::max();
      return OutOfRange(path, type, j, v < 0 ? -largest : largest);
    }
    return v;
  }

  // Stricter than Number: the array must have exactly N entries, and a component out of range is
  // an error even in a record, never clamped. An error in a component carries that component's
  // index in its path.
  template <class V, int N>
  V Vector(const json& j, const TypeInfo& type, const std::string& path) const {
    if (!j.is_array() || j.size() != N) Expected(path, type, j);
    V v{};
    for (int i = 0; i < N; ++i) {
      const json& c = j[static_cast<size_t>(i)];
      double d = 0.0;
      if (!ReadNumber(c, d)) Fail(JsonPointerIndex(path, static_cast<size_t>(i)), "expected number, found " + DescribeJson(c));
      if (!FitsFloat(d))
        Fail(JsonPointerIndex(path, static_cast<size_t>(i)), "expected number, found " + DescribeJson(c) + ", which is out of range");
      v[i] = static_cast<float>(d);
    }
    return v;
  }

  glm::vec4 Colour(const json& j, const TypeInfo& type, const std::string& path) const {
    const std::string& s = j.get_ref<const std::string&>();
    auto hex = [](char c) -> int {
      if (c >= '0' && c <= '9') return c - '0';
      if (c >= 'a' && c <= 'f') return c - 'a' + 10;
      if (c >= 'A' && c <= 'F') return c - 'A' + 10;
      return -1;
    };
    // Starts at full alpha, so the six-digit form needs to set only three components.
    glm::vec4 out(1.0f);
    bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#';
    // `i` counts digits after the "#", two for each component. For "#FF8000", i = 0 gives 255/255,
    // i = 2 gives 128/255 and i = 4 gives 0. The length check above keeps i / 2 at 3 or less.
    for (size_t i = 0; ok && i + 1 < s.size(); i += 2) {
      int hi = hex(s[i + 1]), lo = i + 2 < s.size() ? hex(s[i + 2]) : -1;
      ok = hi >= 0 && lo >= 0;
      if (ok) out[static_cast<int>(i / 2)] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    if (!ok) Expected(path, type, j);
    return out;
  }

  // Names match exactly, case included. A string of digits is not taken as a number here; map keys
  // get that treatment from KeyAsJson before they arrive.
  int64_t EnumValue(const json& j, const TypeInfo& type, const std::string& path) const {
    if (j.is_string()) {
      for (const EnumEntry& e : type.enumEntries)
        if (e.name == j.get_ref<const std::string&>()) return e.value;
    } else if (j.is_number_integer()) {
      // A value without a name, as the writer keeps it; it still has to fit the enum.
      const bool fits = !(j.is_number_unsigned() && j.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) &&
                        FitsInt(type, j.get<int64_t>());
      if (fits) return j.get<int64_t>();
    }
    // In a record the value is thrown to the nearest container or field, which decides what is
    // left out or kept; in content the error lists the valid names.
    if (record_) throw UnknownValue{j.dump()};
    Fail(path, "expected " + type.name + " (" + EnumNameList(type) + "), found " + DescribeJson(j));
  }

  void Key(const std::string& text, void* key, const TypeInfo& type, const std::string& path) const {
    switch (type.kind) {
      case FieldKind::String: type.assign(key, &text); return;
      case FieldKind::Int: {
        int64_t v = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
        // The whole text must be consumed, so "12x" and an empty key are refused. An integer key
        // that does not fit is an error even in a record, since no nearest key is chosen.
        if (error != std::errc() || end != text.data() + text.size() || !FitsInt(type, v))
          Fail(path, "expected an integer key, found " + DescribeJson(json(text)));
        type.setInt(key, v);
        return;
      }
      case FieldKind::Enum: type.setInt(key, EnumValue(KeyAsJson(text), type, path)); return;
      default: Fail(path, "a map keyed by " + type.name + " cannot be read");
    }
  }

  // The writer turns an unnamed 7 into the key "7" because keys are text. Parsing it back to a
  // JSON integer sends it to the numeric branch of EnumValue, and any other text stays a name.
  static json KeyAsJson(const std::string& text) {
    // An enum key is a name, or the number of a value without one.
    int64_t v = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (error == std::errc() && end == text.data() + text.size() && !text.empty()) return v;
    return text;
  }

  // Held by reference, so the file name must outlive the Reader; the ones made here last only for
  // a single Read call.
  const std::string& file_;
  JsonReferences* references_;
  // Null means strict content reading; non-null switches on the tolerant record mode.
  RecordReadNotes* record_;
};

// Matches each JSON key to a field by name. `ownKeys` are keys the caller deals with itself: they
// are skipped here but still listed among the known ones in an error. A field absent from the JSON
// is no error and stays unchanged.
void ReadFields(const json& j, const std::vector<FieldSlot>& fields, const std::string& ownerName,
                const std::string& file, const std::string& path, JsonReferences* references,
                std::initializer_list<std::string_view> ownKeys, RecordReadNotes* record) {
  if (!j.is_object()) throw ContentError(file, path, "expected " + ownerName + " (an object), found " + DescribeJson(j));
  for (const auto& [key, value] : j.items()) {
    bool own = false;
    for (std::string_view k : ownKeys) own = own || k == key;
    if (own) continue;
    const FieldSlot* slot = nullptr;
    for (const FieldSlot& f : fields)
      if (f.name == key) slot = &f;
    // Records tolerate keys without a field and report their full path, while content stops at the
    // first one.
    if (!slot && record) {
      record->ignored.push_back(JsonPointerKey(path, key));
      continue;
    }
    if (!slot) {
      std::string known;
      for (std::string_view k : ownKeys) known += (known.empty() ? "" : ", ") + std::string(k);
      for (const FieldSlot& f : fields) known += (known.empty() ? "" : ", ") + std::string(f.name);
      throw ContentError(file, JsonPointerKey(path, key),
                         ownerName + " has no field \"" + key + "\" (" +
                             (known.empty() ? std::string("it has no fields") : "known: " + known) + ")");
    }
    const std::string fieldPath = JsonPointerKey(path, key);
    try {
      Reader(file, references, record).Read(value, slot->value, *slot->type, fieldPath);
    } catch (const UnknownValue& unknown) {
      // Only a record's reader throws it: the field keeps what it held.
      NoteLine(*record, fieldPath + " is " + unknown.found + ", which the game does not know; the field keeps its default");
    }
  }
}
}  // namespace

ojson ValueToOrderedJson(const void* value, const TypeInfo& type, JsonReferences* references, const std::string& path) {
  return Writer(references).Write(value, type, path);
}

// Conversion from the ordered type drops the field order, as plain json sorts its keys. Without a
// resolver, a non-null object reference throws.
json ValueToJson(const void* value, const TypeInfo& type) { return json(ValueToOrderedJson(value, type, nullptr, "")); }

void ValueFromJson(const json& j, void* value, const TypeInfo& type, const std::string& file, const std::string& path,
                   JsonReferences* references) {
  Reader(file, references).Read(j, value, type, path);
}

void ValueFromJson(const json& j, void* value, const TypeInfo& type, const std::string& file, const std::string& path) {
  ValueFromJson(j, value, type, file, path, nullptr);
}

// The strict reading of a set of fields collected by the caller: with no notes passed, an unknown
// key or enumeration name throws.
void FieldsFromJson(const json& j, const std::vector<FieldSlot>& fields, const std::string& ownerName,
                    const std::string& file, const std::string& path, JsonReferences* references,
                    std::initializer_list<std::string_view> ownKeys) {
  ReadFields(j, fields, ownerName, file, path, references, ownKeys, nullptr);
}

// Tolerance has limits: a wrong JSON kind, a vector of the wrong length or a non-null object
// reference still throws ContentError. The path starts empty, so noted paths are relative to the
// record's root.
void RecordFromJson(const json& j, void* value, const TypeInfo& type, const std::string& file,
                    RecordReadNotes& notes) {
  Reader(file, nullptr, &notes).Read(j, value, type, "");
}
