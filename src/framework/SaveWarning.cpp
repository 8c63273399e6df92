/*
 * Polls the SaveStatus on each update and switches the label to match.
 */
#include "framework/SaveWarning.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "framework/SaveStatus.h"

namespace Tarvel {

void SaveWarning::Start() {
  if (!label)
    Log::Error("SaveWarning on '{}': 'label' is not set; set it to the warning's text object", gameObject().name);
  Show(false);
}

void SaveWarning::Update() { Show(engine().System<SaveStatus>().lastSaveFailed()); }

void SaveWarning::Show(bool show) {
  // Update calls this every time, so SetActive runs only on a change. An unset label was logged in
  // Start and is skipped here.
  if (!label || label->gameObject().activeSelf() == show) return;
  label->gameObject().SetActive(show);
}

void SaveWarning::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("label", label);
}

}  // namespace Tarvel
