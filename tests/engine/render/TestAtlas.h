// One UI atlas shared by the render tests (building it bakes two fonts: worth doing once).
#pragma once

#include "engine/render/UiAtlas.h"

inline const UiAtlas& TestAtlas() {
  static const UiAtlas atlas = UiAtlas::Build(UiAtlasSources{});
  return atlas;
}
