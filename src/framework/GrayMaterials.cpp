// Giving each button image its own grey material.
#include "framework/GrayMaterials.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/graphics/MaterialStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

void GrayMaterials(Scene& scene, MaterialStore& store, const Material* gray) {
  if (!gray) return;
  // An image below two nested buttons is still copied once: after the first visit its material is
  // the copy, which no longer equals `gray`.
  for (Button* button : scene.FindObjectsOfType<Button>(true))
    for (Image* image : button->gameObject().GetComponentsInChildren<Image>(true))
      if (image->material == gray) image->material = &store.Copy(*gray, *image);
}
