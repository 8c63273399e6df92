// The content names of the physics classes (colliders and the character controller).
#pragma once

// Registers them with the TypeRegistry (idempotent).
void RegisterPhysicsTypes();
