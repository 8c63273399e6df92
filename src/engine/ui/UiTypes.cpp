// The UI's component classes by the names content files use.
#include "engine/ui/UiTypes.h"

#include "engine/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FitInSafeArea.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/SafeAreaRect.h"
#include "engine/ui/ScreenShade.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/WidthLimit.h"

// Fills the shared TypeRegistry with the UI's component classes, each under a string key. The keys
// are separate from the C++ names: renaming a class leaves content files valid, while changing a
// string breaks those that use it.
void RegisterUiTypes() {
  TypeRegistry& r = TypeRegistry::Instance();
  r.AddComponentType<RectTransform>("RectTransform");
  r.AddComponentType<Canvas>("Canvas");
  r.AddComponentType<CanvasGroup>("CanvasGroup");
  r.AddComponentType<RectMask2D>("RectMask2D");
  r.AddComponentType<Image>("Image");
  r.AddComponentType<Text>("Text");
  // Derives from Text yet needs its own entry, since a plain Text shows tags literally.
  r.AddComponentType<RichTextLabel>("RichTextLabel");
  r.AddComponentType<Button>("Button");
  r.AddComponentType<VerticalLayoutGroup>("VerticalLayoutGroup");
  // Lets content set the layer by which UISystem sorts a canvas's graphics.
  r.AddComponentType<UiGroup>("UiGroup");
  r.AddComponentType<SafeAreaRect>("SafeAreaRect");
  r.AddComponentType<FitInSafeArea>("FitInSafeArea");
  r.AddComponentType<ScreenShade>("ScreenShade");
  r.AddComponentType<WidthLimit>("WidthLimit");
}
