// A dormant stand (a trader, an upgrade stand) and its opening: until a campfire's warmth
// reaches it, its warm model is hidden and its sphere collider is off, so the player cannot
// use it; when it opens the cold model goes, the warm one pops in and the collider comes on.
#pragma once

class Component;
class Transform;

// At the stand's first frame.
void CloseStand(Component& stand, Transform* modelHot);
// When the warmth reaches it (once).
void OpenStand(Component& stand, Transform* model, Transform* modelHot);
