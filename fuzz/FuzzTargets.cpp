// The list of fuzz targets and the check every rejection passes.
#include "FuzzTargets.h"

#include "engine/serial/CborCheck.h"

// The table is built on the first call and lasts until the program exits, so a caller may keep the
// returned reference.
const std::vector<FuzzTarget>& FuzzTargets() {
  static const std::vector<FuzzTarget> targets = {
      {"record", FuzzRecordDecoder},
      {"richtext", FuzzRichText},
      {"content", FuzzContentLoader},
      {"replay", FuzzReplayReader},
      {"model", FuzzModelFile},
  };
  return targets;
}

FuzzOutcome Rejected(std::string_view reader, std::string message) {
  const std::string who(reader);
  if (message.empty()) throw FuzzFinding(who + " rejected the input without saying why");
  if (!IsValidUtf8({reinterpret_cast<const uint8_t*>(message.data()), message.size()}))
    throw FuzzFinding(who + "'s rejection is not valid UTF-8, so a log cannot print it");
  for (char c : message) {
    // A plain char may be signed: the UTF-8 lead byte 0xC3 would then be -61 and fall below 0x20,
    // so accented text would be refused. As unsigned it is 195 and passes.
    const auto u = static_cast<unsigned char>(c);
    if ((u < 0x20 && c != '\t') || u == 0x7F)
      throw FuzzFinding(who + "'s rejection holds a control character (" + std::to_string(u) +
                        "), so it does not print as one line: " + message);
  }
  return {.accepted = false, .rejection = std::move(message)};
}
