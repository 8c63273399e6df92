// Shared by the physics tests: an engine stepping one physics step per frame, and a component
// that writes down every contact callback it receives.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "support/EngineFixture.h"

using ContactTrace = std::vector<std::string>;

// Writes "<own object> <Callback> <other object>" for each contact; `react` runs after it.
class ContactLog : public Component {
 public:
  ContactTrace* trace = nullptr;
  std::string label;  // defaults to the object's name
  std::function<void(const std::string& what, Collider& other)> react;

  void OnTriggerEnter(Collider& other) override { Note("TriggerEnter", other); }
  void OnTriggerExit(Collider& other) override { Note("TriggerExit", other); }
  void OnCollisionEnter(Collider& other) override { Note("CollisionEnter", other); }
  void OnCollisionExit(Collider& other) override { Note("CollisionExit", other); }

 private:
  void Note(const std::string& what, Collider& other) {
    if (trace) trace->push_back((label.empty() ? gameObject().name : label) + " " + what + " " + other.gameObject().name);
    if (react) react(what, other);
  }
};

class PhysicsScene : public ::testing::Test {
 protected:
  GameObject& Object(const std::string& name, glm::vec3 position, Transform* parent = nullptr) {
    return engine.Object(name, position, parent);
  }
  ContactLog& Log(GameObject& g, const std::string& label = "") {
    auto& log = g.AddComponent<ContactLog>();
    log.trace = &trace;
    log.label = label;
    return log;
  }
  SphereCollider& Sphere(GameObject& g, float radius, bool trigger = false) {
    auto& c = g.AddComponent<SphereCollider>();
    c.radius = radius;
    c.isTrigger = trigger;
    return c;
  }
  BoxCollider& Box(GameObject& g, glm::vec3 size, bool trigger = false) {
    auto& c = g.AddComponent<BoxCollider>();
    c.size = size;
    c.isTrigger = trigger;
    return c;
  }
  // Frames as long as the physics step.
  void Step(int frames = 1) { engine.Frames(frames, engine.settings().fixedDeltaTime); }
  PhysicsWorld& physics() { return engine.System<PhysicsWorld>(); }

  ContactTrace trace;  // declared first: it outlives the engine
  TestEngine engine{test_support::OneStepPerFrame()};
};
