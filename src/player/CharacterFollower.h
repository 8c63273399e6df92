// CharacterFollower: an object that moves with the character and is advanced by the movement
// system (PlayerControl) at the start of its frame, before the character moves. The tutorial's
// guidance arrow is one; the movement system reaches it through GameData without knowing it.
#pragma once

class CharacterFollower {
 public:
  // One frame of following.
  virtual void Upd() = 0;

 protected:
  ~CharacterFollower() = default;
};
