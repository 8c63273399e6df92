// The world folder's classes (level, finalisation, finish panel, camera), by their content
// names, and the contact relay they and the player's parts are built on.
#pragma once

void RegisterWorldTypes();
