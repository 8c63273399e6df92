// Singleton<T>: a scene component of which one instance is meant to exist, reachable through
// T::Instance(). When a new instance is loaded it destroys every other active instance it finds
// (each with an error: the scene was built wrong), so the newest instance wins. Instance() reads
// null once the instance is destroyed or the application quits.
//
// NOTE: the one static per singleton class is the point of this class; the game's
// named singletons (the Bootstrap, the analytics and meta managers) are the only users.
#pragma once

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "framework/TypeNames.h"

namespace Tarvel {

template <class T>
class Singleton : public Component {
 public:
  static T* Instance() { return instance_.get(); }

  // A derived class that needs its own Awake calls this one first.
  void Awake() override {
    for (T* other : engine().scene().template FindObjectsOfType<T>()) {
      if (static_cast<Singleton*>(other) == this) continue;
      Log::Error("Found duplicate Singleton in scene hierarchy. Type of: {} and GO name: {}!",
                 ShortTypeName(typeid(T)), other->gameObject().name);
      // Two instances on one object: only the other component goes, not this one with it.
      if (&other->gameObject() == &gameObject()) engine().DestroyImmediate(*other);
      else engine().DestroyImmediate(other->gameObject());
    }
    instance_ = static_cast<T*>(this);
  }

  void OnApplicationQuit() override { instance_.reset(); }

 protected:
  static inline Ref<T> instance_;
};

}  // namespace Tarvel
