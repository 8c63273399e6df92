// Registers the game's component and asset classes under the names content files use.
#pragma once

void RegisterGameTypes();
