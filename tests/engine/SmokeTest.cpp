/*
 * Builds an engine with default settings and runs one frame.
 */
#include <gtest/gtest.h>
#include "engine/Engine.h"
TEST(Smoke, Builds) { Engine e; e.Tick(0.1f); }
