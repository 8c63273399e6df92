// AudioMixer: exposed parameters, and the running engine's bus volume.
#include "engine/audio/AudioMixer.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Reflection.h"
#include "engine/TypeRegistry.h"
#include "engine/audio/Audio.h"

bool AudioMixer::SetFloat(const std::string& name, float value) {
  // Looks the name up instead of indexing the map, which would add an unknown name as a new
  // parameter.
  auto it = floats.find(name);
  if (it == floats.end()) {
    Log::Warning("AudioMixer ({} bus): no exposed parameter \"{}\"; only Volume is", EnumName(bus), name);
    return false;
  }
  // The value is kept even when no engine is running; only Volume is passed on to the bus.
  it->second = value;
  if (name == "Volume" && Engine::HasCurrent()) Engine::Current().System<Audio>().SetBusVolume(bus, value);
  return true;
}

bool AudioMixer::GetFloat(const std::string& name, float& value) const {
  auto it = floats.find(name);
  // The caller's value is left untouched for an unknown name.
  if (it == floats.end()) return false;
  value = it->second;
  return true;
}

void AudioMixer::Fields(FieldVisitor& f) {
  f("bus", bus);
  f("floats", floats);
}

void RegisterAudioTypes() { TypeRegistry::Instance().AddAssetType<AudioMixer>("AudioMixer"); }
