// The tutorial panel's one field.
#include "tutorial/TutorialScreen.h"

#include "engine/Reflection.h"
#include "engine/ui/RichTextLabel.h"

void TutorialScreen::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("txt", txt);
}
