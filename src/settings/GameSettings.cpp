/*
 * Ties the settings buttons to the switches in the player record and pushes those switches out to
 * the pictures and mixers. The three switch handlers flip one value each and then call Set(),
 * which redraws the pictures, sets both mixer volumes and requests a save. Opening or closing the
 * panel ends in Set() too, so it also requests a save. Without a SettingsPanel, OnInit connects no
 * button and applies nothing.
 */
#include "settings/GameSettings.h"

#include "data/PlayerData.h"
#include "engine/Engine.h"
#include "engine/Reflection.h"
#include "engine/audio/AudioMixer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/PanelSound.h"

namespace {

void ShowSprite(Button* button, const std::string& sprite) {
  if (!button) return;
  if (Image* image = button->GetComponent<Image>()) image->sprite = sprite;
}

void SetVolume(AudioMixer* mixer, bool on) {
  if (mixer) mixer->SetFloat("Volume", on ? 0.0f : GameSettings::volumeMuteValue);
}

}  // namespace

void GameSettings::OnInit() {
  if (!SettingsPanel) return;
  if (MusicButton) MusicButton->onClick.AddListener(*this, [this] { SetMusic(); });
  if (SoundButton) SoundButton->onClick.AddListener(*this, [this] { SetSound(); });
  if (VibroButton) VibroButton->onClick.AddListener(*this, [this] { SetVibro(); });
  if (ShowButton) ShowButton->onClick.AddListener(*this, [this] { ShowPanel(); });
  if (ExitButton) ExitButton->onClick.AddListener(*this, [this] { ShowPanel(); });
  // Applies the switches once at start, so the mixers match the player record before any button is
  // pressed.
  Set();
}

void GameSettings::ShowPanel() {
  if (!SettingsPanel) return;
  // The sound has to come before SetActive: both lines negate the state from before the toggle,
  // and afterwards the same expression would give the opposite value. Set() comes last so that the
  // show button gets the picture of the new state.
  PanelSound(*SettingsPanel, !SettingsPanel->activeInHierarchy());
  SettingsPanel->SetActive(!SettingsPanel->activeInHierarchy());
  Set();
}

void GameSettings::SetSound() {
  player->SoundOn = !player->SoundOn;
  Set();
}

void GameSettings::SetMusic() {
  player->MusicOn = !player->MusicOn;
  Set();
}

void GameSettings::SetVibro() {
  player->VibroOn = !player->VibroOn;
  Set();
}

void GameSettings::Set() {
  ShowSprite(MusicButton.get(), player->MusicOn ? MusicButtonOn : MusicButtonOff);
  ShowSprite(SoundButton.get(), player->SoundOn ? SoundButtonOn : SoundButtonOff);
  ShowSprite(VibroButton.get(), player->VibroOn ? VibroButtonOn : VibroButtonOff);
  // If either name is empty, the show button keeps the picture it has.
  if (!SettingsSpriteClosed.empty() && !SettingsSpriteOpened.empty())
    ShowSprite(ShowButton.get(),
               SettingsPanel && SettingsPanel->activeInHierarchy() ? SettingsSpriteOpened : SettingsSpriteClosed);
  SetVolume(audioMixer, player->SoundOn);
  SetVolume(musicMixer, player->MusicOn);
  RequestSave();
}

void GameSettings::Fields(FieldVisitor& f) {
  GameSystem::Fields(f);
  f("SettingsPanel", SettingsPanel);
  f("ShowButton", ShowButton);
  f("ExitButton", ExitButton);
  f("MusicButton", MusicButton);
  f("SoundButton", SoundButton);
  f("VibroButton", VibroButton);
  f("SettingsSpriteClosed", SettingsSpriteClosed);
  f("SettingsSpriteOpened", SettingsSpriteOpened);
  f("MusicButtonOn", MusicButtonOn);
  f("MusicButtonOff", MusicButtonOff);
  f("SoundButtonOn", SoundButtonOn);
  f("SoundButtonOff", SoundButtonOff);
  f("VibroButtonOn", VibroButtonOn);
  f("VibroButtonOff", VibroButtonOff);
  f("audioMixer", audioMixer);
  f("musicMixer", musicMixer);
}
