// UIEvent: the listeners of a UI action (a button's click). A listener added while a component's
// callback runs belongs to that component and is skipped once it is destroyed, like a signal's.
#pragma once

#include "engine/Signals.h"

class UIEvent : public Signal<> {
 public:
  void Invoke() { Dispatch(); }
  void RemoveAllListeners() { Clear(); }
};
