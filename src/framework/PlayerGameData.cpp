/*
 * Forwards Save to RequestSave, which does nothing while no GameData is injected.
 */
#include "framework/PlayerGameData.h"

namespace Tarvel {

void PlayerGameData::Save() { RequestSave(); }

}  // namespace Tarvel
