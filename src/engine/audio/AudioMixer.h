// AudioMixer: an asset naming one bus of the game's sound (the sound effects or the music)
// with its exposed parameters, set in decibels by game code: "Volume" 0 dB plays at full
// level, -80 dB or lower is silent. Content declares one file per mixer:
//   {"type": "AudioMixer", "bus": "Music"}
// NOTE: setting "Volume" also sets the bus of the running engine's Audio system (reached
// through Engine::Current), so a mixer asset shared by several scenes drives the one output.
#pragma once

#include <map>
#include <string>

#include "engine/EnumNames.h"
#include "engine/Object.h"

enum class AudioBus { Sound, Music };
ENUM_NAMES(AudioBus, Sound, Music)

class AudioMixer final : public Object {
 public:
  AudioBus bus = AudioBus::Sound;
  std::map<std::string, float> floats{{"Volume", 0.0f}};

  // Sets an exposed parameter; false (and nothing set) for a name the mixer does not expose.
  bool SetFloat(const std::string& name, float value);
  // The parameter's value in `value`; false for a name the mixer does not expose.
  bool GetFloat(const std::string& name, float& value) const;

  void Fields(FieldVisitor& f) override;
};

// Registers AudioMixer for content files ("type": "AudioMixer"); idempotent.
void RegisterAudioTypes();
