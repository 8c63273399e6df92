// The pop tween of the house's items.
#include "ui/PopScale.h"

#include "engine/Transform.h"
#include "engine/tween/Shortcuts.h"

void PopScale(Transform& transform, glm::vec3 from) {
  DOKill(transform);
  transform.SetLocalScale(from);
  Ref<Transform> target(transform);
  DOScale(transform, 1.25f, 0.25f).OnComplete([target] {
    if (target) DOScale(*target, 1.0f, 0.25f);
  });
}
