// The settings folder's classes, by their content names.
#pragma once

void RegisterSettingsTypes();
