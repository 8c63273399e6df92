// A small world for the render tests: a camera looking down at a snowy ground with a red box
// and a tree on it, on a portrait screen; helpers add UI and publish a thaw circle.
#pragma once

#include <string>

#include "engine/Engine.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Model.h"
#include "engine/graphics/ShaderGlobals.h"

struct RenderTestScene {
  Engine engine;
  Camera* camera = nullptr;
  Model* ground = nullptr;
  Model* box = nullptr;

  explicit RenderTestScene(int width = 270, int height = 480) {
    engine.System<Screen>().SetSize(width, height);
    GameObject& cam = engine.scene().CreateObject("Main Camera");
    cam.tag = "MainCamera";
    camera = &cam.AddComponent<Camera>();
    camera->backgroundColor = glm::vec4(0.55f, 0.65f, 0.80f, 1.0f);
    cam.transform().SetPosition({0.0f, 12.0f, -12.0f});
    cam.transform().LookAt({0.0f, 0.0f, 0.0f});

    ground = &engine.scene().CreateObject("Ground").AddComponent<Model>();
    ground->parts.push_back({.shape = PrimitiveShape::Plane, .scale = glm::vec3(60, 1, 60),
                             .color = glm::vec4(0.93f, 0.95f, 1.0f, 1.0f), .surface = PartSurface::Snow});

    box = &engine.scene().CreateObject("Box").AddComponent<Model>();
    box->parts.push_back({.shape = PrimitiveShape::Box, .position = glm::vec3(0, 0.75f, 0),
                          .scale = glm::vec3(1.5f), .color = glm::vec4(0.85f, 0.15f, 0.1f, 1.0f)});

    GameObject& tree = engine.scene().CreateObject("Tree");
    tree.transform().SetPosition({3.0f, 0.0f, 1.0f});
    Model& treeModel = tree.AddComponent<Model>();
    treeModel.parts.push_back({.shape = PrimitiveShape::Cylinder, .position = glm::vec3(0, 1, 0),
                               .scale = glm::vec3(0.3f, 2, 0.3f), .color = glm::vec4(0.42f, 0.29f, 0.17f, 1)});
    treeModel.parts.push_back({.shape = PrimitiveShape::Cone, .position = glm::vec3(0, 3, 0),
                               .scale = glm::vec3(2, 3, 2), .color = glm::vec4(0.13f, 0.38f, 0.22f, 1)});
  }

  // A campfire's published circle (number n) around `centre`.
  void PublishCircle(int n, glm::vec3 centre, float radius) {
    ShaderGlobals& g = engine.System<ShaderGlobals>();
    g.SetVector("_ObjPos" + std::to_string(n), glm::vec4(centre, 1.0f));
    g.SetFloat("_Radius" + std::to_string(n), radius);
  }
};
