// The content names of the graphics classes (camera, animator, particle effect, material).
#pragma once

// Registers them with the TypeRegistry (idempotent).
void RegisterGraphicsTypes();
