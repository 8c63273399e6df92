// DontDestroySingleton<T>: a singleton that survives scene loads. The first instance detaches
// itself to the root and is kept; an instance loaded later (the next scene brings its own copy)
// finds the first one and removes its own object, silently.
#pragma once

#include "framework/Singleton.h"

namespace Tarvel {

template <class T>
class DontDestroySingleton : public Singleton<T> {
 public:
  // A derived class that needs its own Awake calls this one first and stops if the object is
  // gone (alive() is false).
  void Awake() override {
    if (Singleton<T>::Instance()) {
      this->engine().DestroyImmediate(this->gameObject());
      return;
    }
    Singleton<T>::instance_ = static_cast<T*>(this);
    this->transform().SetParent(nullptr);
    this->engine().DontDestroyOnLoad(this->gameObject());
  }
};

}  // namespace Tarvel
