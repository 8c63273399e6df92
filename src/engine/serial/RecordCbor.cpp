#include "engine/serial/RecordCbor.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>

#include "engine/content/ContentError.h"
#include "engine/content/JsonValue.h"
#include "engine/serial/CborWriter.h"

namespace {

// NOTE: as in the JSON writer, TypeInfo does not say whether a Float is a float or a double;
// a value stored and read back through its own accessors tells.
bool IsSinglePrecision(const TypeInfo& type) {
  alignas(std::max_align_t) unsigned char probe[sizeof(long double)] = {};
  type.setFloat(probe, 0.1);
  return type.getFloat(probe) != 0.1;
}

// The double whose shortest text is the float's, so that 0.1f is stored as 0.1.
double ShortestFloat(float f) {
  // Whole numbers, most of a record's floats, are exact as they are.
  if (std::trunc(f) == f && std::fabs(f) < 16777216.0f) return static_cast<double>(f);
  char text[64];
  auto end = std::to_chars(text, text + sizeof text, f).ptr;
  double d = 0.0;
  std::from_chars(text, end, d);
  return d;
}

const EnumEntry* FindEnum(const TypeInfo& type, int64_t value) {
  for (const EnumEntry& e : type.enumEntries)
    if (e.value == value) return &e;
  return nullptr;
}

class Encoder {
 public:
  explicit Encoder(std::vector<uint8_t>& out) : w_(out) {}

  void Write(const void* value, const TypeInfo& type) {
    switch (type.kind) {
      case FieldKind::Bool: w_.Bool(type.getInt(value) != 0); return;
      case FieldKind::Int: w_.Int(type.getInt(value)); return;
      case FieldKind::Float: Number(type.getFloat(value), IsSinglePrecision(type)); return;
      case FieldKind::String: w_.Text(*static_cast<const std::string*>(value)); return;
      case FieldKind::Enum: {
        const int64_t v = type.getInt(value);
        if (const EnumEntry* e = FindEnum(type, v)) w_.Text(e->name);
        else w_.Int(v);  // a value without a name is kept as its number
        return;
      }
      case FieldKind::List: {
        const size_t n = type.size(value);
        w_.Array(n);
        for (size_t i = 0; i < n; ++i) Write(type.at(const_cast<void*>(value), i), *type.element);
        return;
      }
      case FieldKind::Map: {
        w_.Map(type.size(value));
        type.forEach(value, [&](const void* key, const void* v) {
          Key(key, *type.key);
          Write(v, *type.element);
        });
        return;
      }
      case FieldKind::Struct: Record(const_cast<void*>(value), type); return;
      case FieldKind::Shared: {
        void* record = type.getShared(value);
        if (record) Record(record, type);
        else w_.Null();
        return;
      }
      case FieldKind::Object:
        if (!type.getObject(value)) {
          w_.Null();
          return;
        }
        [[fallthrough]];
      case FieldKind::Vec2:
      case FieldKind::Vec3:
      case FieldKind::Vec4:
      case FieldKind::Quat:
        // Rare in records: the JSON writer's own rules (colours, Euler angles, references).
        w_.Raw(nlohmann::json::to_cbor(ValueToJson(value, type)));
        return;
    }
  }

 private:
  // JSON has no NaN or infinity: they are written as text, as the JSON writer does.
  void Number(double v, bool single) {
    if (std::isnan(v)) w_.Text("nan");
    else if (std::isinf(v)) w_.Text(v > 0 ? "inf" : "-inf");
    else w_.Number(single ? ShortestFloat(static_cast<float>(v)) : v);
  }

  void Key(const void* key, const TypeInfo& type) {
    switch (type.kind) {
      case FieldKind::String: w_.Text(*static_cast<const std::string*>(key)); return;
      case FieldKind::Int: w_.Text(std::to_string(type.getInt(key))); return;
      case FieldKind::Enum: {
        const int64_t v = type.getInt(key);
        if (const EnumEntry* e = FindEnum(type, v)) w_.Text(e->name);
        else w_.Text(std::to_string(v));
        return;
      }
      default: throw ContentError("", "", "a map keyed by " + type.name + " cannot be written");
    }
  }

  // Two walks of the field list (count, then write) rather than a list of them per record.
  void Record(void* record, const TypeInfo& type) {
    struct Count final : FieldVisitor {
      uint64_t fields = 0;
      void Visit(std::string_view, void*, const TypeInfo&) override { ++fields; }
    } count;
    type.fields(record, count);
    w_.Map(count.fields);
    struct Each final : FieldVisitor {
      explicit Each(Encoder& e) : encoder(e) {}
      Encoder& encoder;
      void Visit(std::string_view name, void* value, const TypeInfo& field) override {
        encoder.w_.Text(name);
        encoder.Write(value, field);
      }
    } each(*this);
    type.fields(record, each);
  }

  CborWriter w_;
};

}  // namespace

void AppendRecordCbor(const void* value, const TypeInfo& type, std::vector<uint8_t>& out) {
  Encoder(out).Write(value, type);
}
