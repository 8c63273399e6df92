// IconSetFile: the painted icon set as bytes and back, so that a build can paint it once and
// ship the pictures (the web build does: painting them in the browser held up its first frame).
// Reading checks everything: a damaged or foreign file gives nullopt, never a crash.
#pragma once

#include <iosfwd>
#include <optional>
#include <vector>

#include "engine/render/IconSet.h"

void WriteIconSet(std::ostream& out, const std::vector<IconPicture>& pictures);
std::optional<std::vector<IconPicture>> ReadIconSet(std::istream& in);
