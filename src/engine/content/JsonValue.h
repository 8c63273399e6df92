// The value codec of content files and saves: any reflected value to JSON and back.
// Enumerations and enum map keys are written by name; floats as the shortest text that reads
// back to the same value; quaternions as Euler degrees; colours as "#RRGGBB[AA]" when exact.
// Reading checks every value and throws a ContentError naming file, JSON pointer, expectation.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Reflection.h"
#include "engine/content/ContentError.h"

// How object references (T*, Ref<T>) are written and read. Without one, a reference must be null;
// the defaults refuse references the same way.
class JsonReferences {
 public:
  virtual ~JsonReferences() = default;
  // The JSON of a non-null reference held by a value of `field` (FieldKind::Object).
  virtual nlohmann::ordered_json Write(Object& target, const TypeInfo& field, const std::string& jsonPath);
  // The object a non-null JSON reference names; it must be one that `field` accepts.
  virtual Object* Read(const nlohmann::json& value, const TypeInfo& field, const std::string& jsonPath);
};

// Plain records (the saved player record): no object references.
nlohmann::json ValueToJson(const void* value, const TypeInfo& type);
void ValueFromJson(const nlohmann::json& json, void* value, const TypeInfo& type, const std::string& file,
                   const std::string& jsonPath);

// What reading a stored record let pass where content would fail.
struct RecordReadNotes {
  std::vector<std::string> ignored;   // JSON pointers of fields no record declares
  // One line for each value the game cannot hold, saying what it reads instead: a number beyond
  // its field's range is read as the nearest it holds; an enumeration name (or number) the game
  // does not know leaves its field as it was, or its entry out of a list or map.
  std::vector<std::string> adjusted;
};

// A stored record (a save) that another version of the game may have written, or someone
// changed: what `RecordReadNotes` lists is read leniently; everything else (the wrong kind of
// value where a field expects another) is checked as strictly as content. Content files never
// read this way.
void RecordFromJson(const nlohmann::json& json, void* value, const TypeInfo& type, const std::string& file,
                    RecordReadNotes& notes);

// The same with references, keeping record fields in declaration order (the content writer).
nlohmann::ordered_json ValueToOrderedJson(const void* value, const TypeInfo& type, JsonReferences* references,
                                          const std::string& jsonPath = "");
void ValueFromJson(const nlohmann::json& json, void* value, const TypeInfo& type, const std::string& file,
                   const std::string& jsonPath, JsonReferences* references);

// Fields of an object or record from a JSON object. Keys in `ownKeys` belong to the caller (such
// as a component's "type"); any other key that names no field is an error listing the known ones.
// Fields missing from the JSON keep their values.
void FieldsFromJson(const nlohmann::json& json, const std::vector<FieldSlot>& fields, const std::string& ownerName,
                    const std::string& file, const std::string& jsonPath, JsonReferences* references,
                    std::initializer_list<std::string_view> ownKeys = {});

// JSON pointer steps ("~" and "/" in keys escaped) and a short description of a value for messages.
std::string JsonPointerKey(const std::string& path, std::string_view key);
std::string JsonPointerIndex(const std::string& path, size_t index);
std::string DescribeJson(const nlohmann::json& value);
