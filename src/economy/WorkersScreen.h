// WorkersScreen: the HUD counter of fed workers over all workers ("2/3"), shown only once
// there is a worker.
#pragma once

#include <cstdint>

#include "engine/Component.h"

class RichTextLabel;

class WorkersScreen : public Component {
 public:
  Ref<RichTextLabel> txt;

  void Upd(int32_t notHungry, int32_t totalCount);

  void Fields(FieldVisitor& f) override;
};
