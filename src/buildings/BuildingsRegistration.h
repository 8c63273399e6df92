// The buildings folder's classes, by their content names.
#pragma once

void RegisterBuildingsTypes();
