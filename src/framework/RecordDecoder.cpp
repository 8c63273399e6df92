/*
 * Turns stored text into a typed record in stages: Base64 to bytes, checked CBOR to JSON, then
 * JSON to the fields of a reflected type. DecodePlayerRecord calls ReadRecord, which calls
 * DecodeRecordJson, and each stage runs only if the one before succeeded. Bad input comes back as
 * a reason in words, while notes on ignored or adjusted content travel beside a successful result.
 */
#include "framework/RecordDecoder.h"

#include <new>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "data/PlayerData.h"
#include "engine/content/ContentError.h"
#include "engine/PrintableText.h"
#include "engine/content/JsonValue.h"
#include "engine/serial/Base64.h"
#include "engine/serial/CborCheck.h"
#include "framework/RecordJsonBuilder.h"

namespace Tarvel {

std::optional<nlohmann::json> DecodeRecordJson(std::string_view text, std::string* error,
                                               std::vector<std::string>* notes) {
  // Checked first, so overlong text costs no decoding, and the memory budget further down, which
  // grows with the text length, has an upper bound.
  if (text.size() > kMaxRecordText) {
    *error = fmt::format("it is {} characters long, more than any record holds ({})", text.size(), kMaxRecordText);
    return std::nullopt;
  }
  auto bytes = DecodeBase64(text);
  if (!bytes) {
    *error = fmt::format("it is not Base64 text ({} characters)", text.size());
    return std::nullopt;
  }
  // NOTE: nlohmann's CBOR reader is not safe on untrusted bytes by itself (deep nesting
  // overflows the stack, a huge length throws, invalid UTF-8 passes and makes dump() throw):
  // the check refuses all of that first.
  if (auto problem = CheckCborForJson(*bytes, kMaxRecordDepth)) {
    *error = "its bytes are not a CBOR record: " + *problem;
    return std::nullopt;
  }
  try {
    // The budget is a share per character of text plus a flat 1,048,576, so even a very short
    // record has room to build.
    RecordJsonBuild built = BuildRecordJson(*bytes, kRecordJsonMemoryPerByte * text.size() + (1u << 20));
    if (!built.json) {
      *error = PrintableText(built.error);
      return std::nullopt;
    }
    // Notes are appended, and only after a successful build; what the caller's list already held
    // stays.
    if (notes) notes->insert(notes->end(), built.notes.begin(), built.notes.end());
    // A member is not moved implicitly on return; without the std::move the whole JSON tree would
    // be copied.
    return std::move(built.json);
  } catch (const nlohmann::json::exception& e) {
    *error = PrintableText(std::string("its bytes are not a CBOR record: ") + e.what());
    return std::nullopt;
  } catch (const std::bad_alloc&) {
    *error = kNoMemoryToReadRecord;
    return std::nullopt;
  }
}

// An empty result means the value is text and can go on to decoding.
std::string NotTextReason(const PreferenceValue& stored) {
  if (std::holds_alternative<std::string>(stored)) return "";
  if (auto* i = std::get_if<int32_t>(&stored)) return fmt::format("it is stored as the int {}, not as text", *i);
  if (auto* f = std::get_if<float>(&stored)) return fmt::format("it is stored as the float {}, not as text", *f);
  // std::get throws if another alternative is held, so a type added to PreferenceValue needs its
  // own branch above this line.
  const auto& foreign = std::get<ForeignPreference>(stored);
  return fmt::format("it is stored as {} under the type '{}', not as text", foreign.found, foreign.type);
}

// `value` must point to an object of the type that `type` describes. It is filled in place and may
// be left half written on failure, so use it only when `ok` is set.
RecordRead ReadRecord(std::string_view text, void* value, const TypeInfo& type, const std::string& key) {
  RecordRead read;
  std::vector<std::string> shortened;
  auto json = DecodeRecordJson(text, &read.error, &shortened);
  if (!json) return read;
  // Valid CBOR can still hold a bare number or a list at the top, which has no named fields to
  // read.
  if (!json->is_object()) {
    read.error = PrintableText("expected a record (an object), found " + DescribeJson(*json));
    return read;
  }
  try {
    RecordReadNotes notes;
    RecordFromJson(*json, value, type, key, notes);
    // Reached only when RecordFromJson did not throw, so a record that does not fit its type
    // reports no notes. In `adjusted`, those from decoding come before those from filling the
    // fields.
    read.ignored = std::move(notes.ignored);
    read.adjusted = std::move(shortened);
    read.adjusted.insert(read.adjusted.end(), notes.adjusted.begin(), notes.adjusted.end());
    read.ok = true;
  } catch (const ContentError& e) {
    read.error = PrintableText(std::string("it does not hold a ") + type.name + " (" + e.what() + ")");
  } catch (const nlohmann::json::exception& e) {
    read.error = PrintableText(std::string("it does not hold a ") + type.name + " (" + e.what() + ")");
  } catch (const std::bad_alloc&) {
    read.error = kNoMemoryToReadRecord;
  }
  return read;
}

PlayerRecordDecode DecodePlayerRecord(std::span<const uint8_t> stored) {
  PlayerRecordDecode out;
  // Decoding goes into a fresh object that is handed over only on success; a half-filled one is
  // destroyed here. The caller gets either a record or a rejection.
  auto record = std::make_unique<PlayerData>();
  std::string_view text(reinterpret_cast<const char*>(stored.data()), stored.size());
  RecordRead read = ReadRecord(text, record.get(), TypeOf<PlayerData>(), "saveKey");
  out.ignored = std::move(read.ignored);
  out.adjusted = std::move(read.adjusted);
  if (read.ok) out.record = std::move(record);
  else out.rejection = std::move(read.error);
  return out;
}

}  // namespace Tarvel
