// Object: the root of everything the engine owns or loads (game objects, components, assets).
// Its one job besides reflection is liveness: a Ref<T> reads empty once its object is destroyed,
// which is what "if the object still exists" means in game code.
#pragma once

#include <cassert>
#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>

class FieldVisitor;

// Shared by an object and every Ref to it; the object clears it when it is destroyed.
struct ObjectLife {
  class Object* object = nullptr;
};

class Object {
 public:
  Object() : life_(std::make_shared<ObjectLife>(ObjectLife{this})) {}
  virtual ~Object() { life_->object = nullptr; }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // The reflected fields of this object: one list serves loading, copying, injection and dumps.
  virtual void Fields(FieldVisitor&) {}

  // False once the object has been destroyed (its memory may still exist until the frame ends).
  bool alive() const { return life_->object != nullptr; }
  const std::shared_ptr<ObjectLife>& life() const { return life_; }

 protected:
  void MarkDestroyed() { life_->object = nullptr; }

 private:
  std::shared_ptr<ObjectLife> life_;
};

// A reference that may outlive its object. Reads as empty once the object is destroyed.
// T may be an interface that is not itself derived from Object (a component implementing it is).
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : ptr_(object) {
    if (object) {
      const Object* base = AsObject(object);
      assert(base && "Ref target must be an Object");
      life_ = base->life();
    }
  }
  Ref(T& object) : Ref(&object) {}
  template <class U>
    requires(std::convertible_to<U*, T*> && !std::same_as<U, T>)
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  T* get() const { return life_ && life_->object ? ptr_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const {
    T* p = get();
    assert(p && "Ref used after its object was destroyed; test it with if (ref) first");
    return p;
  }
  T& operator*() const { return *operator->(); }
  void reset() { *this = Ref(); }
  // The target as another of its bases (an interface), or null when empty or it is none. Works
  // where T is only declared: the cast runs from the Object it is, not from T.
  template <class I>
  I* As() const {
    return life_ && life_->object ? dynamic_cast<I*>(life_->object) : nullptr;
  }

  // Compares what the references read now: two refs to destroyed objects are equal (both empty).
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  static const Object* AsObject(const T* p) {
    if constexpr (std::is_base_of_v<Object, T>) {
      return p;
    } else {
      return dynamic_cast<const Object*>(p);
    }
  }

  T* ptr_ = nullptr;
  std::shared_ptr<ObjectLife> life_;
};
