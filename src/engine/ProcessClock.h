// ProcessClock: how long ago this process started, for the start-up time --stats prints.
// On Linux it counts from the kernel's record of the start (so the loading of the program and
// its libraries is included), to the scheduler tick (10 ms); elsewhere from the first call
// made while the program's statics are set up.
#pragma once

// Seconds since the process started (never negative).
double SecondsSinceProcessStart();
