// The level-finishing step of the first launch's analytics: "first_game_launch", then
// "tutorial_started", each without pairs. FinalizeLoading calls it when FirstLaunch completed a
// fresh record, so a record sends them once.
#pragma once

void SendFirstLaunchEvents();
