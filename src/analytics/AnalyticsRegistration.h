// The analytics folder's classes, by their content names.
#pragma once

void RegisterAnalyticsTypes();
