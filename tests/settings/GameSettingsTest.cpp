// GameSettings: the three switches on the player record, their pictures, the mixers at 0 and
// -80 dB (and so the audio buses' gains), the show button's picture; a scene without the panel;
// and the real HUD's panel pressed through the input path, each change saved at once.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "data/PlayerData.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioMixer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "player/PlayerTestScene.h"
#include "settings/GameSettings.h"
#include "support/GameRun.h"

namespace {

// What reaches the speakers: each bus's gain.
class GainProbe final : public AudioOutput {
 public:
  void PlayEffect(const EffectPlay&) override {}
  void SetMusicPlaying(bool) override {}
  void SetScene(const SoundScene&) override {}
  void SetBusGain(AudioBus bus, float gain) override { gains[static_cast<size_t>(bus)] = gain; }
  // Both gains start at -1, which no test expects, so a bus that was never sent a gain can be told
  // apart from one muted to 0. The index is the enum value, 0 for Sound and 1 for Music.
  std::array<float, 2> gains{-1.0f, -1.0f};
};

// The fixture wires a GameSettings to its own buttons, mixers and record, but leaves SettingsPanel
// unassigned and does not call OnInit. Each test first sets the flags, panel or pictures it needs
// and then calls OnInit, because that call applies the record to the mixers and pictures.
class SettingsScene : public ::testing::Test, public player_test::PlayerTestScene {
 protected:
  SettingsScene() {
    engine.System<Audio>().SetOutput(&speakers);
    // Only the music mixer is routed by hand; the other keeps its default bus, which the first
    // test expects to be Sound.
    music.bus = AudioBus::Music;
    player.SoundOn = player.MusicOn = player.VibroOn = true;
    settings = &AddSystem<GameSettings>("GameSettings");
    panel = &engine.scene().CreateObject("Panel", &CanvasObject().transform());
    panel->SetActive(false);
    settings->ShowButton = &MakeButton("Show");
    settings->ExitButton = &MakeButton("Exit", &panel->transform());
    settings->SoundButton = &MakeButton("Sound", &panel->transform());
    settings->MusicButton = &MakeButton("Music", &panel->transform());
    settings->VibroButton = &MakeButton("Vibro", &panel->transform());
    settings->SettingsSpriteClosed = "gear";
    settings->SettingsSpriteOpened = "cross";
    settings->SoundButtonOn = "sound_on";
    settings->SoundButtonOff = "sound_off";
    settings->MusicButtonOn = "music_on";
    settings->MusicButtonOff = "music_off";
    settings->VibroButtonOn = "vibro_on";
    settings->VibroButtonOff = "vibro_off";
    settings->audioMixer = &sound;
    settings->musicMixer = &music;
  }
  // The engine sits in a base class and is therefore destroyed after this class's members.
  // Detaching the probe here keeps the audio system from holding a pointer to a probe that is
  // already gone.
  ~SettingsScene() override { engine.System<Audio>().SetOutput(nullptr); }

  // The Image must be on the button's own object, since Sprite looks for the picture there.
  // Without a parent the button goes directly below the canvas, so the show button stays outside
  // the panel it opens.
  Button& MakeButton(const std::string& name, Transform* parent = nullptr) {
    GameObject& g = engine.scene().CreateObject(name, parent ? parent : &CanvasObject().transform());
    g.AddComponent<RectTransform>();
    g.AddComponent<Image>();
    return g.AddComponent<Button>();
  }
  static std::string Sprite(const Ref<Button>& button) { return button->GetComponent<Image>()->sprite; }
  float Volume(const AudioMixer& mixer) {
    // Starts at 1, a level no test expects, so a read that leaves it untouched cannot pass for 0
    // or -80 dB. EXPECT is used because ASSERT returns without a value and would not compile in a
    // function returning float.
    float v = 1.0f;
    EXPECT_TRUE(mixer.GetFloat("Volume", v));
    return v;
  }

  GainProbe speakers;  // declared before the engine's users: outlives the output it is
  AudioMixer sound, music;
  GameSettings* settings = nullptr;
  GameObject* panel = nullptr;
};

// At 0 dB the bus gain is 1. Plain decibel conversion would turn -80 into 10^(-80/20) = 0.0001, so
// the exact 0 expected below means that level has to count as full silence.
TEST_F(SettingsScene, EachSwitchFlipsItsFlagItsPictureAndItsOwnMixerOnly) {
  settings->SettingsPanel = panel;
  settings->OnInit();
  EXPECT_EQ(Volume(sound), 0.0f);
  EXPECT_EQ(Volume(music), 0.0f);
  EXPECT_EQ(Sprite(settings->SoundButton), "sound_on");

  // Invoke runs the connected listeners directly, without the input path, so the press works
  // although this test never opens the panel.
  settings->SoundButton->onClick.Invoke();
  EXPECT_FALSE(player.SoundOn);
  EXPECT_EQ(Volume(sound), -80.0f);
  EXPECT_EQ(Volume(music), 0.0f);
  EXPECT_EQ(engine.System<Audio>().BusVolume(AudioBus::Sound), -80.0f);
  EXPECT_EQ(speakers.gains, (std::array<float, 2>{0.0f, 1.0f})) << "the effects are silent, the music plays";
  EXPECT_EQ(Sprite(settings->SoundButton), "sound_off");

  settings->MusicButton->onClick.Invoke();
  EXPECT_EQ(Volume(music), -80.0f);
  EXPECT_EQ(speakers.gains, (std::array<float, 2>{0.0f, 0.0f}));
  EXPECT_EQ(Sprite(settings->MusicButton), "music_off");

  settings->VibroButton->onClick.Invoke();
  EXPECT_FALSE(player.VibroOn);
  EXPECT_EQ(Sprite(settings->VibroButton), "vibro_off");

  // A second press must undo the first: the flag goes from false back to true, the mixer from -80
  // to 0 dB and the gain from 0 to 1.
  settings->SoundButton->onClick.Invoke();
  EXPECT_EQ(Volume(sound), 0.0f);
  EXPECT_EQ(speakers.gains[0], 1.0f);
}

TEST_F(SettingsScene, ASavedRecordWithTheSoundOffStartsMuted) {
  // Has to precede OnInit, which reads the flag; no button is pressed here, so the muted mixer and
  // its picture come from the record alone.
  player.SoundOn = false;
  settings->SettingsPanel = panel;
  settings->OnInit();
  EXPECT_EQ(Volume(sound), -80.0f);
  EXPECT_EQ(Sprite(settings->SoundButton), "sound_off");
  EXPECT_EQ(Sprite(settings->MusicButton), "music_on");
}

TEST_F(SettingsScene, TheShowAndExitButtonsToggleThePanelAndTheShowPicture) {
  settings->SettingsPanel = panel;
  settings->OnInit();
  EXPECT_EQ(Sprite(settings->ShowButton), "gear");
  settings->ShowButton->onClick.Invoke();
  EXPECT_TRUE(panel->activeInHierarchy());
  EXPECT_EQ(Sprite(settings->ShowButton), "cross");
  settings->ExitButton->onClick.Invoke();
  EXPECT_FALSE(panel->activeInHierarchy());
  EXPECT_EQ(Sprite(settings->ShowButton), "gear");
}

TEST_F(SettingsScene, WithOnlyOneShowPictureSetTheShowButtonKeepsItsOwn) {
  settings->SettingsSpriteOpened = "";
  settings->SettingsPanel = panel;
  // A name that differs from both configured pictures, so a write by either OnInit or the press
  // would show up in the final check.
  settings->ShowButton->GetComponent<Image>()->sprite = "star";
  settings->OnInit();
  settings->ShowButton->onClick.Invoke();
  EXPECT_EQ(Sprite(settings->ShowButton), "star");
}

TEST_F(SettingsScene, WithoutThePanelNoButtonIsConnectedAndTheMixersAreLeftAlone) {
  // Neither switch state writes -12 dB, so finding it afterwards proves that OnInit and the
  // presses left the mixer alone; a 0 here could not be told from a switch that is on.
  sound.SetFloat("Volume", -12.0f);
  settings->OnInit();
  settings->SoundButton->onClick.Invoke();
  settings->ShowButton->onClick.Invoke();
  EXPECT_TRUE(player.SoundOn);
  EXPECT_EQ(Volume(sound), -12.0f);
  EXPECT_EQ(Volume(music), 0.0f);
  EXPECT_EQ(Sprite(settings->SoundButton), "");
}

// The shipped HUD: the gear opens the panel; each switch pressed by the finger takes effect
// and is in the stored record at once.
TEST(SettingsInTheGame, TheHudPanelSwitchesTakeEffectAndAreSavedAtOnce) {
  test_support::GameRun run;
  Scene& scene = run.engine().scene();
  GameSettings* settings = scene.FindObjectOfType<GameSettings>();
  ASSERT_NE(settings, nullptr);
  ASSERT_TRUE(settings->SettingsPanel && settings->SoundButton && settings->MusicButton && settings->VibroButton);
  // Every press toggles, so the -80 dB and false values expected below hold only if all three
  // flags start on.
  ASSERT_TRUE(run.player().SoundOn && run.player().MusicOn && run.player().VibroOn) << "a first run has all on";
  Audio& audio = run.engine().System<Audio>();
  EXPECT_EQ(audio.BusVolume(AudioBus::Sound), 0.0f);

  // The gear comes first because the switches are on the panel it opens, and these presses go
  // through the input path instead of calling listeners directly.
  run.Press(*settings->ShowButton);
  ASSERT_TRUE(settings->SettingsPanel->activeInHierarchy());
  run.Press(*settings->SoundButton);
  run.Press(*settings->MusicButton);
  run.Press(*settings->VibroButton);
  EXPECT_EQ(audio.BusVolume(AudioBus::Sound), -80.0f);
  EXPECT_EQ(audio.BusVolume(AudioBus::Music), -80.0f);
  EXPECT_EQ(settings->SoundButton->GetComponent<Image>()->sprite, "sound_off");
  // The test never asks for a save itself, so the three false flags can be in the stored text only
  // if the presses caused the saving.
  const nlohmann::json saved = nlohmann::json::parse(run.SavedRecord());
  EXPECT_EQ(saved["SoundOn"], false);
  EXPECT_EQ(saved["MusicOn"], false);
  EXPECT_EQ(saved["VibroOn"], false);

  run.Press(*settings->ExitButton);
  EXPECT_FALSE(settings->SettingsPanel->activeInHierarchy());
}

}  // namespace
