// Registers the configuration asset classes under the names their content files use
// ("type": "GameConfig").
#pragma once

void RegisterDataTypes();
