// BrowserNavMeshBackend: the web build's navigation backend, on @recast-navigation/wasm (Recast,
// Detour and DetourCrowd compiled for the web, loaded by the page as a module of its own). The
// work is done in BrowserNavMesh.js, next to the library's JavaScript API; this side carries
// each NavMeshBackend call across, with the volumes, points and agent states as numbers.
#pragma once

#include <memory>

#include "engine/navigation/NavMeshBackend.h"

// True when the page has handed the navigation module over (Module.navigation).
bool BrowserNavigationAvailable();

// In the web build MakeDefaultNavMeshBackend() returns this backend. Without the navigation
// module it logs that once and has no mesh: agents stay where they stand.
std::unique_ptr<NavMeshBackend> MakeBrowserNavMeshBackend();
