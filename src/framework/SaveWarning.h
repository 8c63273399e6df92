// SaveWarning: the HUD's "progress is not being saved" line. Shows its label while the latest
// save of the player record failed (a read-only or full disk, a store another program locks)
// and hides it again once a save goes through.
#pragma once

#include "engine/Component.h"
#include "engine/Reflection.h"
#include "engine/Transform.h"

namespace Tarvel {

class SaveWarning : public Component {
 public:
  Ref<Transform> label;  // the object shown while saving fails

  void Start() override;
  void Update() override;
  void Fields(FieldVisitor& f) override;

 private:
  void Show(bool show);
};

}  // namespace Tarvel
