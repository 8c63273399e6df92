// TemplateWriter: an object tree back into the template format of Content.h, canonically, so that
// an unchanged template writes the JSON it was read from. Template instances are written as
// instances with overrides where their structure still matches the template.
// Internal to src/engine/content (Content::WriteTemplate and SaveTemplate drive it).
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/ContentState.h"
#include "engine/content/JsonValue.h"

class TemplateWriter final : public JsonReferences {
 public:
  // `file` is the file being written (for messages, and so that no instance includes it).
  TemplateWriter(ContentState& state, const GameObject& root, std::string file);

  nlohmann::ordered_json Write();

  nlohmann::ordered_json Write(Object& target, const TypeInfo& field, const std::string& jsonPath) override;

 private:
  // A template instance written as {"template": ...}: the template objects matched to the copy's.
  struct InstancePlan {
    std::string templatePath;
    GameObject* source = nullptr;
    std::vector<std::pair<GameObject*, GameObject*>> objects;  // (instance, template), root first
    std::unordered_map<Object*, Object*> toInstance;
  };

  void PlanInstances(GameObject& g);
  std::optional<std::string> PlanInstance(GameObject& g, const std::string& templatePath, InstancePlan& plan);
  bool Match(GameObject& instance, GameObject& source, InstancePlan& plan);
  bool SettingsDiffer(const GameObject& a, const GameObject& b) const;
  bool ComponentDiffers(Component& instance, Component& source, const InstancePlan& plan);

  nlohmann::ordered_json WriteObject(GameObject& g, const std::string& path);
  nlohmann::ordered_json WriteInstance(GameObject& g, const InstancePlan& plan, const std::string& path);
  void WriteSettings(nlohmann::ordered_json& j, const GameObject& g, const GameObject& baseline) const;
  // Fields of `c` whose value differs from `baseline`'s (its references seen through `remap`).
  void WriteFields(nlohmann::ordered_json& j, Component& c, Component& baseline,
                   const std::unordered_map<Object*, Object*>* remap, const std::string& path);

  std::optional<std::string> PathInTree(const GameObject& g) const;
  Component& DefaultComponent(const Component& like);
  GameObject& DefaultObject();
  bool IncludesFile(const std::string& templatePath) const;
  [[noreturn]] void Fail(const std::string& path, const std::string& message) const;

  ContentState& state_;
  GameObject* root_;
  std::string file_;
  std::vector<GameObject*> tree_;  // the written objects, depth first
  std::unordered_set<const GameObject*> inTree_;
  std::unordered_map<const GameObject*, std::string> ids_;
  std::set<std::string> usedIds_;
  std::unordered_map<const GameObject*, InstancePlan> instances_;
  std::map<const GameObject*, std::string> expanded_;  // instance roots written in full, and why
  bool collecting_ = false;                             // a dry run that finds what needs an id
  std::unordered_set<const GameObject*> needsId_;
  std::set<std::string> pathsUsed_;
};

// Names from `ancestor`'s children down to `g`, if each step is the only alive sibling of its name.
std::optional<std::string> UniqueRelativePath(const GameObject& g, const GameObject& ancestor);
