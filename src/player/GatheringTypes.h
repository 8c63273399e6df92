// Registers the gathering classes (harvesting, nodes, dropped items, bag, storage) by the names
// content files use.
#pragma once

void RegisterGatheringTypes();
