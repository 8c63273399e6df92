// The devtools folder's classes, by their content names.
#pragma once

void RegisterDevtoolsTypes();
