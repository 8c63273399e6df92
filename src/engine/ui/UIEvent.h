// UIEvent: the listeners of a UI action (a button's click). Each listener names its owner and is
// skipped once that owner is destroyed, like a signal's.
#pragma once

#include "engine/Signals.h"

class UIEvent : public Signal<> {
 public:
  void Invoke() { Dispatch(); }
  void RemoveAllListeners() { Clear(); }
};
