// Animator: the parameters game code sets on a model's animation ("Speed", "Freezed", "Carry",
// the triggers "Cut" and "LevelUp")
// and the state it asked for; the renderer reads them to pose the model. There is no state
// machine here: the renderer decides what a parameter means for the pose.
// Triggers stay set until the renderer consumes them (or game code resets them), so a trigger
// set in any phase of a frame is seen once.
#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/Component.h"

class Animator final : public Component {
 public:
  float speed = 1.0f;  // playback speed of every animation of the model
  // Parameter values; content may give starting values.
  std::map<std::string, float> floats;
  std::map<std::string, bool> bools;

  // A parameter never set reads as 0 / false.
  void SetFloat(const std::string& name, float value) { floats[name] = value; }
  float GetFloat(const std::string& name) const;
  void SetBool(const std::string& name, bool value) { bools[name] = value; }
  bool GetBool(const std::string& name) const;

  void SetTrigger(const std::string& name) { triggers_.insert(name); }
  void ResetTrigger(const std::string& name) { triggers_.erase(name); }
  // Whether the trigger is set (once or more since it was last consumed or reset); clears it.
  bool ConsumeTrigger(const std::string& name) { return triggers_.erase(name) != 0; }

  // Asks for a named animation state now; the renderer starts it.
  void Play(const std::string& stateName) { state_ = stateName; }
  const std::string& stateName() const { return state_; }

  void Fields(FieldVisitor& f) override;

 private:
  std::set<std::string, std::less<>> triggers_;
  std::string state_;
};
