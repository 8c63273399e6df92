// The level-finishing step of the cheats panel: the Cheats system's PreStart, once the signal
// bus has been cleared. A scene without the system (a build for players) has no panel.
#pragma once

class Scene;

void CheatsPreStart(Scene& scene);
