// The meta folder's classes, by their content names.
#pragma once

void RegisterMetaTypes();
