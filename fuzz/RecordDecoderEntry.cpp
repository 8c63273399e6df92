// Fuzz entry point of the record decoder: a record or a rejection, never both; an accepted
// record saves and reads back to the same record.
#include <nlohmann/json.hpp>

#include "FuzzTargets.h"
#include "data/PlayerData.h"
#include "engine/content/JsonValue.h"
#include "framework/RecordDecoder.h"
#include "framework/SaveExtension.h"

FuzzOutcome FuzzRecordDecoder(std::span<const uint8_t> bytes) {
  Tarvel::PlayerRecordDecode decoded = Tarvel::DecodePlayerRecord(bytes);
  if (!decoded.record) return Rejected("the record decoder", std::move(decoded.rejection));
  if (!decoded.rejection.empty()) throw FuzzFinding("the record decoder gave a record and a rejection");

  const std::string again = Tarvel::SaveExtension::Encode(decoded.record.get(), TypeOf<PlayerData>());
  Tarvel::PlayerRecordDecode back =
      Tarvel::DecodePlayerRecord({reinterpret_cast<const uint8_t*>(again.data()), again.size()});
  if (!back.record) throw FuzzFinding("an accepted record, saved again, is refused: " + back.rejection);
  if (ValueToJson(back.record.get(), TypeOf<PlayerData>()) != ValueToJson(decoded.record.get(), TypeOf<PlayerData>()))
    throw FuzzFinding("an accepted record, saved again, reads back different");
  return Accepted();
}
