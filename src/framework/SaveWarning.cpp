/*
 * Checks the latest save's outcome on every update and shows or hides the label to match, starting
 * hidden.
 */
#include "framework/SaveWarning.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SetupCheck.h"
#include "framework/SaveStatus.h"

namespace Tarvel {

void SaveWarning::Start() {
  ExpectSet(*this, label);
  Show(false);
}

void SaveWarning::Update() { Show(engine().System<SaveStatus>().lastSaveFailed()); }

void SaveWarning::Show(bool show) {
  // SetActive runs only on a change, not on every update; an unset label is skipped.
  if (!label || label->gameObject().activeSelf() == show) return;
  label->gameObject().SetActive(show);
}

void SaveWarning::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f.Required("label", label, "the warning cannot be shown");
}

}  // namespace Tarvel
