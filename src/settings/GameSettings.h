// GameSettings: the HUD's settings panel with its sound, music and vibration switches. The
// switches are fields of the player record; applying them sets each mixer's "Volume" (0 dB on,
// -80 dB muted), shows each switch's picture and saves the record.
#pragma once

#include <string>

#include "engine/GameObject.h"
#include "framework/GameSystem.h"

class AudioMixer;
class Button;
class FinalizeLoading;

class GameSettings : public Tarvel::GameSystem {
 public:
  using ComesAfter = Tarvel::After<FinalizeLoading>;  // the first launch switches everything on there

  Ref<GameObject> SettingsPanel;  // without it the system does nothing
  Ref<Button> ShowButton;
  Ref<Button> ExitButton;
  Ref<Button> MusicButton;
  Ref<Button> SoundButton;
  Ref<Button> VibroButton;
  // Sprite names of the show button (both or neither) and of the switches.
  std::string SettingsSpriteClosed;
  std::string SettingsSpriteOpened;
  std::string MusicButtonOn;
  std::string MusicButtonOff;
  std::string SoundButtonOn;
  std::string SoundButtonOff;
  std::string VibroButtonOn;
  std::string VibroButtonOff;
  AudioMixer* audioMixer = nullptr;  // the sound effects
  AudioMixer* musicMixer = nullptr;
  static constexpr float volumeMuteValue = -80.0f;

  void OnInit() override;
  void ShowPanel();
  // Applies the switches (pictures, mixers) and saves the player record.
  void Set();
  void SetVibro();
  void SetSound();
  void SetMusic();

  void Fields(FieldVisitor& f) override;
};
