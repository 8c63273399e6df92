// Registers the joystick, movement and character classes of the player folder under the names
// content files use.
#pragma once

void RegisterPlayerTypes();
