// The first launch's two analytics events.
#include "analytics/FirstLaunchEvents.h"

#include "framework/PlumeauHelper.h"

void SendFirstLaunchEvents() {
  PlumeauHelper::Instance().CustomEvent("first_game_launch");
  PlumeauHelper::Instance().CustomEvent("tutorial_started");
}
