// Small component, asset and record classes for the content tests, and a fixture that writes
// content files into a temporary folder and runs an engine over it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Reflection.h"
#include "engine/TypeRegistry.h"
#include "engine/content/Content.h"
#include "support/ContentFixture.h"

enum class CtKind { none = 0, wood = 1, stone = 2 };
ENUM_NAMES(CtKind, none, wood, stone)

struct CtLevel {
  float radius = 0.0f;
  int wood = 0;
  void Fields(FieldVisitor& f) {
    f("radius", radius);
    f("wood", wood);
  }
  bool operator==(const CtLevel&) const = default;
};

struct CtRecord {
  int number = 0;
  int level = 1;
  void Fields(FieldVisitor& f) {
    f("number", number);
    f("level", level);
  }
};

class CtNode;

// An asset with references to other assets and to template components.
class CtConfig : public Object {
 public:
  int number = 0;
  std::vector<CtLevel> levels;
  CtConfig* next = nullptr;
  std::vector<CtNode*> drops;
  void Fields(FieldVisitor& f) override {
    f("number", number);
    f("levels", levels);
    f("next", next);
    f("drops", drops);
  }
};

// A second asset class, to check that typed look-ups refuse the wrong one.
class CtOtherConfig : public Object {
 public:
  float value = 0.0f;
  void Fields(FieldVisitor& f) override { f("value", value); }
};

// One field of every kind the content format knows.
class CtNode : public Component {
 public:
  bool flag = false;
  int count = 3;
  uint8_t small = 0;
  float speed = 1.5f;
  double precise = 0.0;
  std::string label;
  glm::vec2 size{0.0f};
  glm::vec3 offset{0.0f};
  glm::vec4 colour{1.0f};
  glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
  CtKind kind = CtKind::none;
  std::vector<int> numbers;
  std::map<CtKind, int> amounts;
  std::map<std::string, float> named;
  std::map<int, std::string> byNumber;
  CtLevel level;
  std::shared_ptr<CtRecord> record;

  CtNode* other = nullptr;
  Ref<GameObject> target;
  Transform* anchor = nullptr;
  Ref<CtNode> peer;
  std::vector<CtNode*> list;
  CtConfig* config = nullptr;
  Component* any = nullptr;

  void Fields(FieldVisitor& f) override {
    f("flag", flag);
    f("count", count);
    f("small", small);
    f("speed", speed);
    f("precise", precise);
    f("label", label);
    f("size", size);
    f("offset", offset);
    f("colour", colour);
    f("turn", turn);
    f("kind", kind);
    f("numbers", numbers);
    f("amounts", amounts);
    f("named", named);
    f("byNumber", byNumber);
    f("level", level);
    f("record", record);
    f("other", other);
    f("target", target);
    f("anchor", anchor);
    f("peer", peer);
    f("list", list);
    f("config", config);
    f("any", any);
  }
};

// Writes its name to a log on Awake, with whether its reference was filled by then.
class CtProbe : public Component {
 public:
  static inline std::vector<std::string> awakened;
  Ref<GameObject> watched;
  void Awake() override { awakened.push_back(gameObject().name + (watched ? "+ref" : "")); }
  void Fields(FieldVisitor& f) override { f("watched", watched); }
};

// A component that cannot work without the node it reads.
class CtNeedy : public Component {
 public:
  Ref<CtNode> node;
  int spare = 0;
  void Fields(FieldVisitor& f) override {
    f.Required("node", node, "it has nothing to read");
    f("spare", spare);
  }
};

// The same, ordered before every ordinary component.
class CtEarlyProbe : public CtProbe {
 public:
  static constexpr int kExecutionOrder = -50;
};

inline void RegisterContentTestTypes() {
  TypeRegistry& r = TypeRegistry::Instance();
  r.AddComponentType<CtNode>("CtNode");
  r.AddComponentType<CtProbe>("CtProbe");
  r.AddComponentType<CtEarlyProbe>("CtEarlyProbe");
  r.AddComponentType<CtNeedy>("CtNeedy");
  r.AddAssetType<CtConfig>("CtConfig");
  r.AddAssetType<CtOtherConfig>("CtOtherConfig");
}

// A content folder of its own per test with the classes above registered.
class ContentTest : public ContentFolderTest {
 protected:
  void SetUp() override {
    RegisterContentTestTypes();
    CtProbe::awakened.clear();
  }
};
