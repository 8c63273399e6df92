// The UI's component classes by the names content files use.
#pragma once

// Registers RectTransform, Canvas, CanvasGroup, RectMask2D, Image, Text, RichTextLabel, Button
// and VerticalLayoutGroup with the TypeRegistry (idempotent).
void RegisterUiTypes();
