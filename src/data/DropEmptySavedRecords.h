// DropEmptySavedRecords: a level-finishing step for the loaded save. A saved list may hold empty
// entries (a save written as [null]); nothing can use them, so they go before anything binds the
// records to the scene. Each list that lost entries is logged as a warning.
#pragma once

class PlayerData;

// Clears the empty entries of PlayerData.workers and PlayerData.campFires.
void DropEmptySavedRecords(PlayerData& player);
