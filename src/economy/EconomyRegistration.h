// The economy folder's classes, by their content names.
#pragma once

void RegisterEconomyTypes();
