// WorkersScreen: writing the counter and showing it only with workers.
#include "economy/WorkersScreen.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Reflection.h"
#include "engine/ui/RichTextLabel.h"

// Both the visibility and the text are written only when they change, as this is called every
// frame. With 2 and 3 it writes "2/3"; a total of 0 hides the counter and empties the text.
void WorkersScreen::Upd(int32_t notHungry, int32_t totalCount) {
  const bool shown = totalCount > 0;
  if (gameObject().activeSelf() != shown) gameObject().SetActive(shown);
  if (!txt) return;
  std::string text = shown ? std::to_string(notHungry) + "/" + std::to_string(totalCount) : std::string();
  if (txt->text != text) txt->text = std::move(text);
}

void WorkersScreen::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("txt", txt);
}
