// The game-wide widgets' classes, by their content names.
#pragma once

void RegisterWidgetTypes();
