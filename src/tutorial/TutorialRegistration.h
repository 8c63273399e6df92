// The tutorial folder's classes, by their content names.
#pragma once

void RegisterTutorialTypes();
