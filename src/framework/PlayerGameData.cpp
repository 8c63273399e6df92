/*
 * Passes a save request on to the Bootstrap; without one, nothing happens.
 */
#include "framework/PlayerGameData.h"

#include "framework/Bootstrap.h"

namespace Tarvel {

void PlayerGameData::Save() {
  if (Bootstrap* bootstrap = Bootstrap::Instance()) bootstrap->SaveGame();
}

}  // namespace Tarvel
