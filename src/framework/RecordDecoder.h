// RecordDecoder: a stored record back from its text (Base64 of CBOR of its JSON). The text is
// outside data: another version of the game, a damaged disk or another program may have
// written it. Every input ends in a record or in a rejection that says what was found, and
// fields this version does not know are skipped and listed rather than refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Reflection.h"
#include "engine/prefs/PreferenceStore.h"

class PlayerData;

namespace Tarvel {

// Far beyond any record the game writes (a few kilobytes), and nested far deeper, yet small
// enough that what a decoder builds from a hostile text stays small.
constexpr size_t kMaxRecordText = 8u << 20;
constexpr size_t kMaxRecordDepth = 64;

// Why a record was not read when the memory it needed could not be had.
inline constexpr const char* kNoMemoryToReadRecord = "reading it needs more memory than is free";

// What reading a record's JSON may take, beside the text: a multiple of the text's length. A
// record the game writes takes well under it; only lists of tiny entries come near.
constexpr size_t kRecordJsonMemoryPerByte = 12;

// The record's JSON from its stored text; empty, with the reason in *error, when the text is
// not Base64 of one CBOR item that JSON can hold, or when it cannot be read in the memory a text
// of its length may take (or that is free). Every reason given here and by ReadRecord is one
// line of printable UTF-8: control characters of the text it quotes come out as escapes. The
// lists cut short to what a record can hold are listed in *notes.
std::optional<nlohmann::json> DecodeRecordJson(std::string_view text, std::string* error,
                                               std::vector<std::string>* notes = nullptr);

// Why a stored value that is not text cannot be a record ("it is stored as the int 42, not as
// text"); empty when it is text.
std::string NotTextReason(const PreferenceValue& stored);

struct RecordRead {
  bool ok = false;
  std::string error;                 // why the text was refused, when !ok
  std::vector<std::string> ignored;   // JSON pointers of the fields this version does not know
  std::vector<std::string> adjusted;  // values it cannot hold, each with what was read instead
};

// Fills `value`, a record of `type`, from a stored text. `key` names the text in messages. On a
// refusal the value may be partly filled: read into a fresh record and drop it.
RecordRead ReadRecord(std::string_view text, void* value, const TypeInfo& type, const std::string& key);

// The fuzz entry point of the player record: the stored text's bytes in; a record, or a
// rejection saying why, out. Nothing else happens (no store, no engine, no log).
struct PlayerRecordDecode {
  std::unique_ptr<PlayerData> record;  // null when rejected
  std::string rejection;
  std::vector<std::string> ignored;
  std::vector<std::string> adjusted;
};
PlayerRecordDecode DecodePlayerRecord(std::span<const uint8_t> stored);

}  // namespace Tarvel
