// DebugConsoleOpener: the inconspicuous UI element that opens the cheats panel. Held for
// `secsToOpen` seconds it offers the number keyboard; typing the access code unlocks the panel
// and opens it; from then on each tap opens or closes it (always opens when not `Closeable`).
// The unlock lasts for the run. A keyboard closed without the code is forgotten, so the next
// long press offers a new one.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/PointerEvents.h"

class DebugConsoleOpener : public Component,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IPointerExitHandler {
 public:
  int32_t secsToOpen = 8;
  std::vector<Ref<GameObject>> CheatsObjects;  // further debug objects shown with the panel
  bool Closeable = true;
  bool keyboard = false;  // the on-screen keyboard is open for the code
  float timer = 0;        // how long the element has been held
  bool cheatsOpened = false;
  bool cheatsUnlocked = false;
  bool touched = false;

  void Start() override;
  void Update() override;
  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;
  void OnPointerExit(const PointerEventData& event) override;

  void Fields(FieldVisitor& f) override;

 private:
  void ShowCheatsObjects(bool shown);

  // NOTE: not reflected, so that no dump or log ever shows it; set from CheatAccess at Start.
  std::string password;
  bool offeredThisPress_ = false;  // one keyboard per long press
};
