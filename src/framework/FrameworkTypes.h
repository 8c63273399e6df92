// Registers the framework's component classes under the names content files use
// ("type": "Bootstrap").
#pragma once

void RegisterFrameworkTypes();
