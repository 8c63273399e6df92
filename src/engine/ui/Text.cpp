// Text: the reflected fields.
#include "engine/ui/Text.h"

#include "engine/Reflection.h"

// The base class's fields are visited first, then the label's own.
void Text::Fields(FieldVisitor& f) {
  Graphic::Fields(f);
  f("text", text);
  f("fontSize", fontSize);
  f("alignment", alignment);
}
