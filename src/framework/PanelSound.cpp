// PanelSound: the open or close sound, on a change only.
#include "framework/PanelSound.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/audio/Audio.h"

void PanelSound(const GameObject& panel, bool show) {
  if (panel.activeSelf() == show || !Engine::HasCurrent()) return;
  Engine::Current().System<Audio>().Play(show ? SoundEffect::PanelOpen : SoundEffect::PanelClose);
}
