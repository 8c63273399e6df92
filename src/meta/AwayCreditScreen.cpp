// The away panel's text and visibility.
#include "meta/AwayCreditScreen.h"

#include "engine/GameObject.h"
#include "engine/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// Sets the text before turning the panel on, so it does not appear with an earlier message;
// without a message label the panel still opens.
void AwayCreditScreen::Show(const std::string& text) {
  if (message) message->text = text;
  gameObject().SetActive(true);
}

void AwayCreditScreen::Hide() { gameObject().SetActive(false); }

void AwayCreditScreen::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("message", message);
  f("collect", collect);
}
