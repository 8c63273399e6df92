/*
 * Turns a long press and a typed code into an unlocked panel. The pointer handlers only note the
 * press until the unlock; Update times it, opens the keyboard and compares the text. After the
 * unlock, OnPointerDown alone switches the panel through the signal.
 */
#include "devtools/DebugConsoleOpener.h"

#include "devtools/CheatAccess.h"
#include "devtools/SignalOpenCheatPanel.h"
#include "engine/Engine.h"
#include "engine/Reflection.h"
#include "engine/ui/ScreenKeyboard.h"

void DebugConsoleOpener::Start() {
  password = engine().System<CheatAccess>().code;
  ShowCheatsObjects(false);
  Signals::Get<SignalOpenCheatPanel>().Dispatch(false);
}

void DebugConsoleOpener::OnPointerDown(const PointerEventData&) {
  // Set before the early return, because Update times the press from it while still locked.
  touched = true;
  offeredThisPress_ = false;
  if (!cheatsUnlocked) return;
  // The unlock leaves this true, so the first tap afterwards closes a Closeable panel.
  cheatsOpened = !cheatsOpened;
  const bool shown = !Closeable || cheatsOpened;
  Signals::Get<SignalOpenCheatPanel>().Dispatch(shown);
  ShowCheatsObjects(shown);
}

void DebugConsoleOpener::OnPointerUp(const PointerEventData&) { touched = false; }
void DebugConsoleOpener::OnPointerExit(const PointerEventData&) { touched = false; }

void DebugConsoleOpener::Update() {
  // Any release or exit resets the time, so two presses of 5 seconds do not make 8.
  timer = touched ? timer + engine().time().deltaTime() : 0.0f;
  ScreenKeyboard& keys = engine().System<ScreenKeyboard>();
  // Closed without the code (done or cancelled on a wrong one): forget it, so that a new long
  // press offers the keyboard again.
  if (keyboard && !keys.visible()) keyboard = false;
  // Without offeredThisPress_, closing the keyboard while still holding would reopen it at once,
  // as the timer is already past the limit.
  if (timer >= static_cast<float>(secsToOpen) && !cheatsUnlocked && !keyboard && !offeredThisPress_) {
    keys.Open("", KeyboardLayout::NumberPad);
    keyboard = true;
    offeredThisPress_ = true;
  }
  if (keyboard && keys.text().size() == CheatAccess::kCodeLength && keys.text() == password) {
    keys.Close();
    keyboard = false;
    cheatsOpened = true;
    cheatsUnlocked = true;
    Signals::Get<SignalOpenCheatPanel>().Dispatch(true);
  }
}

void DebugConsoleOpener::ShowCheatsObjects(bool shown) {
  for (const Ref<GameObject>& object : CheatsObjects)
    if (object) object->SetActive(shown);
}

void DebugConsoleOpener::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("secsToOpen", secsToOpen);
  f("CheatsObjects", CheatsObjects);
  f("Closeable", Closeable);
  f("keyboard", keyboard);
  f("timer", timer);
  f("cheatsOpened", cheatsOpened);
  f("cheatsUnlocked", cheatsUnlocked);
  f("touched", touched);
}
