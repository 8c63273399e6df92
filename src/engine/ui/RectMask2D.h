// RectMask2D: clips the UI below a node to the node's rectangle (a scrolled list's window).
// The renderer clips the drawing; the UI hit test ignores what lies outside, so a row scrolled
// out of view cannot be pressed.
#pragma once

#include "engine/Component.h"

class RectMask2D final : public Component {};
