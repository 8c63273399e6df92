// BotTuning: every number the autoplay bot plays by, in one place: how it moves the finger, how
// close counts as there, and how it gets itself unstuck. Distances are world units on the ground,
// times simulated seconds.
#pragma once

struct BotTuning {
  // The finger.
  float touchX = 0.5f;           // where the joystick drag starts, as fractions of the screen
  float touchY = 0.3f;
  float dragFraction = 0.22f;    // how far it drags, of the screen width: well outside the dead zone
  float tapPause = 0.6f;         // between two taps, as a person's

  // Reaching things.
  float pickUpRadius = 5.0f;     // an item on the ground this close goes into the bag first
  float arriveRadius = 1.0f;     // at a feeding zone or a worker
  float furnishingReach = 3.0f;  // the purchase panel belongs to the furnishing this close
  float straightRadius = 4.0f;   // the last steps go straight: a goal in a zone may lie off the mesh
  float cornerPassed = 0.6f;     // a corner of the way this close is behind it

  // Getting unstuck.
  float stuckCheck = 1.5f;       // how often progress toward the goal is checked
  float stuckProgress = 0.5f;    // coming closer by less than this is being stuck
  float detourStep = 1.2f;       // a detour lasts this times 1, 2, 3, 4 (in a row), then again
  int detourCycle = 4;
  float detourForward = 0.3f;    // how much of the way on a detour keeps
  float nearRadius = 2.6f;       // standing this close without arriving...
  float nearPatience = 2.5f;     // ...this long, it steps out...
  float retreatTime = 1.5f;      // ...for this long and comes back

  // The way into the house (its points come from the house itself).
  float doorLane = 0.6f;         // this far beside the doorway's middle is in front of it
  float hallLane = 0.5f;         // inside, farther than this from the middle goes by the hall
};
