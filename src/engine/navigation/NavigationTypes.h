// The content names of the navigation classes.
#pragma once

// Registers them with the TypeRegistry (idempotent).
void RegisterNavigationTypes();
