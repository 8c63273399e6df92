// ClearSettlement: what belongs to a won settlement leaves the record, so that the next level
// template starts from its own scene records: the campfires, the house with its rooms and
// purchases, the storage pile, the workers, the oven's bread and the settlement's own tally.
// Money, the bag, the personal upgrades, the tutorial, the settings and the meta progress
// (kept under keys of their own) carry over.
#pragma once

class PlayerData;

void ClearSettlement(PlayerData& player);
