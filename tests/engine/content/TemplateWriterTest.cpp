// The template writer: what it writes reads back to the same objects, an unchanged template
// writes the JSON it came from, and authoring changes come out as instance overrides and ids.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/content/ContentTestTypes.h"

using nlohmann::json;

namespace {

// Loads templates from a temporary content folder, writes them back with WriteTemplate or
// SaveTemplate, and compares both the JSON and the objects it loads to. The fixture puts the
// source files in place before each test asks for a template. WriteTemplate returns the JSON for
// the objects as they stand in memory, so a test can edit a loaded template and see whether its
// nested instances stay template entries with overrides or are spelt out in full. SaveTemplate
// puts the same content in a file, which the tests then read or load under another path.
const char* kDrop = R"({"name": "Drop", "components": [{"type": "CtNode", "other": {"ref": "Drop/Inner"}}],
  "children": [{"name": "Inner", "components": [{"type": "CtNode"}]}]})";

// Every kind of field and reference, in the writer's canonical form.
const char* kAll = R"({
  "name": "Root", "tag": "Level", "position": [1.5, 0.0, -2.0], "rotation": [10.0, 90.0, 0.0], "scale": [2.0, 2.0, 2.0],
  "components": [
    {"type": "CtNode", "flag": true, "count": -4, "small": 200, "speed": 0.1, "precise": 0.1, "label": "root \"one\"",
     "size": [0.5, 0.25], "offset": [1.0, 2.0, 3.0], "colour": "#FF800080", "turn": [0.0, 0.0, 45.0], "kind": "stone",
     "numbers": [1, 2, 3], "amounts": {"wood": 1, "stone": 2}, "named": {"a": 0.25, "b": -1.0},
     "byNumber": {"-1": "minus", "3": "three"}, "level": {"radius": 2.5, "wood": 3}, "record": {"number": 7, "level": 2},
     "other": {"ref": "leaf"}, "target": {"ref": "Root/Branch"}, "anchor": {"ref": "Root/Branch"}, "peer": {"ref": "leaf"},
     "list": [{"template": "templates/Drop.json"}, null, {"template": "templates/Drop.json", "ref": "Inner"},
              {"ref": "Root/Here/Inner"}],
     "config": {"asset": "config/A.json"}, "any": {"ref": "Root/Branch", "component": "CtNode"}},
    {"type": "CtProbe", "enabled": false, "watched": {"ref": "Root"}}
  ],
  "children": [
    {"name": "Branch", "active": false, "components": [{"type": "CtNode", "colour": [0.5, 0.25, 2.0, 1.0]}]},
    {"name": "Leaf", "id": "leaf", "components": [{"type": "CtNode", "peer": {"ref": "Root"}}]},
    {"template": "templates/Drop.json", "name": "Here", "position": [0.0, 0.0, 3.0],
     "override": [{"type": "CtNode", "count": 5}, {"object": "Inner", "active": false},
                  {"type": "CtNode", "object": "Inner", "label": "inner"}]}
  ]
})";

class TemplateWriterTest : public ContentTest {
 protected:
  // GoogleTest calls only the most derived SetUp, so the base version has to be called by hand.
  // Without it the component and asset classes named in these files would not be registered by
  // this fixture.
  void SetUp() override {
    ContentTest::SetUp();
    Write("config/A.json", R"({"type": "CtConfig", "number": 1})");
    Write("templates/Drop.json", kDrop);
    Write("templates/All.json", kAll);
    Write("templates/Tree.json", R"({"name": "Tree", "components": [{"type": "CtNode"}],
      "children": [{"name": "Leaves", "components": [{"type": "CtNode"}]}]})");
    // The three instances give no name of their own and so are all called Tree. A path such as
    // Level_1/Tree therefore cannot tell them apart, which is what forces the writer to make up
    // ids.
    Write("levels/Level_1.json", R"({"name": "Level_1", "components": [{"type": "CtNode"}], "children": [
      {"template": "templates/Tree.json", "position": [1.0, 0.0, 0.0]},
      {"template": "templates/Tree.json", "position": [2.0, 0.0, 0.0]},
      {"template": "templates/Tree.json", "position": [3.0, 0.0, 0.0]}]})");
  }

  // The index follows the order of "children" in the JSON. In kAll, 0 is Branch, 1 is Leaf and 2
  // is the Drop instance named Here.
  static GameObject& Child(const GameObject& g, int index) { return g.transform().GetChild(index)->gameObject(); }
};

TEST_F(TemplateWriterTest, AnUnchangedTemplateWritesTheJsonItWasReadFrom) {
  GameObject& all = content().Template("templates/All.json");
  // Comparing parsed JSON ignores spacing and key order but not extra keys. Branch lists only a
  // colour for its CtNode, so the test also shows that fields left at their defaults, such as
  // count 3, are not written.
  EXPECT_EQ(content().WriteTemplate(all), json::parse(kAll));

  content().SaveTemplate(all, "templates/All.json");
  std::string first = Read("templates/All.json");
  content().SaveTemplate(all, "templates/All.json");
  // Here the raw text is compared, so key order and spacing must also repeat from one save to the
  // next.
  EXPECT_EQ(Read("templates/All.json"), first) << "writing is deterministic";
  EXPECT_EQ(json::parse(first), json::parse(kAll));
}

TEST_F(TemplateWriterTest, WhatIsWrittenLoadsToTheSameObjectsAndFields) {
  GameObject& all = content().Template("templates/All.json");
  content().SaveTemplate(all, "templates/Copy.json");
  GameObject& copy = content().Template("templates/Copy.json");
  EXPECT_EQ(content().WriteTemplate(copy), content().WriteTemplate(all));

  // Copies in the scene name their references by scene path, so their dumps compare whole.
  GameObject& a = engine.Instantiate(all);
  GameObject& b = engine.Instantiate(copy);
  EXPECT_EQ(content().Dump(a), content().Dump(b));

  CtNode& node = *b.GetComponent<CtNode>();
  EXPECT_EQ(node.speed, 0.1f);
  EXPECT_EQ(node.kind, CtKind::stone);
  EXPECT_EQ(node.amounts, (std::map<CtKind, int>{{CtKind::wood, 1}, {CtKind::stone, 2}}));
  // 0x80 is 128, so the green and alpha bytes of "#FF800080" both come back as 128 / 255.
  EXPECT_EQ(node.colour, glm::vec4(1.0f, 128 / 255.0f, 0.0f, 128 / 255.0f));
  // References inside the template must lead to the matching objects of this copy, not to those of
  // the template it was made from.
  EXPECT_EQ(node.other, Child(b, 1).GetComponent<CtNode>());
  EXPECT_EQ(node.any, Child(b, 0).GetComponent<CtNode>());
  EXPECT_EQ(node.list[3], Child(Child(b, 2), 0).GetComponent<CtNode>());
  // A reference to another template is the exception: it points at the shared template's own
  // component, while list[3] above points into the Drop instance nested in this copy.
  EXPECT_EQ(node.list[0], content().Template("templates/Drop.json").GetComponent<CtNode>());
  EXPECT_EQ(node.config, &content().Asset<CtConfig>("config/A.json"));
  EXPECT_FALSE(b.GetComponent<CtProbe>()->enabled());
  EXPECT_FALSE(Child(Child(b, 2), 0).activeSelf());
}

TEST_F(TemplateWriterTest, AuthoringChangesBecomeOverridesAndReferencesGetIdsWhereNamesRepeat) {
  // What a level preparation command does: fill the root's lists, tune the nodes, save.
  GameObject& level = content().Template("levels/Level_1.json");
  CtNode& root = *level.GetComponent<CtNode>();
  std::vector<GameObject*> trees = {&Child(level, 0), &Child(level, 1), &Child(level, 2)};
  // Each pass makes references in both directions: the level's root lists the tree, and the tree's
  // Leaves child points back to it. The second kind has to be stored as an override inside an
  // instance, although its target shares its path with two other trees.
  for (GameObject* tree : trees) {
    root.list.push_back(tree->GetComponent<CtNode>());
    Child(*tree, 0).GetComponent<CtNode>()->other = tree->GetComponent<CtNode>();
  }
  root.peer = Child(*trees[0], 0).GetComponent<CtNode>();
  // These two edits touch one instance each, the second tree's own count and the third tree's
  // Leaves, so a mix-up between the equally named trees would show after reloading.
  trees[1]->GetComponent<CtNode>()->count = 9;
  Child(*trees[2], 0).SetActive(false);

  content().SaveTemplate(level, "levels/Level_1.json");
  json written = json::parse(Read("levels/Level_1.json"));
  for (const json& child : written["children"]) EXPECT_TRUE(child.contains("template")) << "still instances: " << child;
  // Writing again from memory after the save must give the same JSON, including the ids chosen for
  // the trees.
  EXPECT_EQ(content().WriteTemplate(level), written);

  // Read the written file as a new template and check it holds the same level.
  Write("levels/Reloaded.json", Read("levels/Level_1.json"));
  GameObject& reloaded = content().Template("levels/Reloaded.json");
  CtNode& again = *reloaded.GetComponent<CtNode>();
  ASSERT_EQ(again.list.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    GameObject& tree = Child(reloaded, i);
    EXPECT_EQ(again.list[static_cast<size_t>(i)], tree.GetComponent<CtNode>());
    EXPECT_EQ(Child(tree, 0).GetComponent<CtNode>()->other, tree.GetComponent<CtNode>());
    // The x positions 1, 2 and 3 identify the trees, so this shows that the instances kept their
    // order as well as their placement.
    EXPECT_EQ(tree.transform().localPosition().x, static_cast<float>(i + 1));
  }
  EXPECT_EQ(again.peer.get(), Child(Child(reloaded, 0), 0).GetComponent<CtNode>());
  EXPECT_EQ(Child(reloaded, 1).GetComponent<CtNode>()->count, 9);
  EXPECT_FALSE(Child(Child(reloaded, 2), 0).activeSelf());
  EXPECT_EQ(content().WriteTemplate(reloaded), written) << "ids made up for repeated names are stable";
}

TEST_F(TemplateWriterTest, AnInstanceWhoseStructureChangedIsWrittenInFull) {
  GameObject& level = content().Template("levels/Level_1.json");
  GameObject& tree = Child(level, 1);
  // The scene is taken from the tree itself, so the new child is made in whichever scene holds its
  // parent.
  GameObject& nest = tree.scene().CreateObject("Nest", &tree.transform());
  nest.AddComponent<CtNode>().count = 2;

  // The capture has to exist before the write, because the warning is logged during WriteTemplate.
  LogCapture log;
  json written = content().WriteTemplate(level);
  EXPECT_TRUE(log.Contains("is written in full", LogLevel::Warning));
  EXPECT_TRUE(written["children"][0].contains("template"));
  // Only the instance that gained a child loses its template key; its untouched neighbour at index
  // 0 keeps the short form.
  EXPECT_FALSE(written["children"][1].contains("template"));
  // Leaves, from the Tree template, is child 0, so the added object comes second.
  EXPECT_EQ(written["children"][1]["children"][1]["name"], "Nest");

  content().SaveTemplate(level, "levels/Grown.json");
  EXPECT_EQ(content().WriteTemplate(content().Template("levels/Grown.json")), written);
}

TEST_F(TemplateWriterTest, SavingAnInstanceOverItsOwnTemplateWritesItInFull) {
  Write("scenes/0.json", R"({"objects": [{"template": "templates/Tree.json", "position": [4.0, 0.0, 0.0]}]})");
  content().LoadScene("scenes/0.json");
  GameObject& tree = *engine.scene().Find("Tree");
  // This changes the instance in the scene. The label reaches the template file only through the
  // save below.
  tree.GetComponent<CtNode>()->label = "applied";

  LogCapture log;
  // Kept as an instance, the output would be a template entry naming Tree.json inside Tree.json.
  // The writer warns and spells out the objects instead.
  content().SaveTemplate(tree, "templates/Tree.json");
  EXPECT_TRUE(log.Contains("would include the file being written", LogLevel::Warning));
  json written = json::parse(Read("templates/Tree.json"));
  EXPECT_FALSE(written.contains("template")) << "a template cannot include itself";
  EXPECT_EQ(written["name"], "Tree");
  EXPECT_EQ(written["components"][0]["label"], "applied");
  EXPECT_EQ(written["children"][0]["name"], "Leaves");
}

TEST_F(TemplateWriterTest, ReferencesTheFormatCannotHoldAreErrors) {
  GameObject& holder = engine.scene().CreateObject("Root");
  CtNode& node = holder.AddComponent<CtNode>();
  GameObject& outside = engine.scene().CreateObject("Outside");
  node.target = &outside;
  try {
    content().WriteTemplate(holder);
    ADD_FAILURE() << "no error";
  } catch (const ContentError& e) {
    // WriteTemplate is given no file name, so the message starts at the JSON path. SaveTemplate
    // below puts the file name in front.
    EXPECT_STREQ(e.what(), "/components/0/target: refers to \"Outside\", which is not part of the written template");
  }

  // Clearing the first bad reference leaves "other" as the only one, so the next error can come
  // from nothing else.
  node.target = nullptr;
  // References name an object and a component class, so the second CtNode on one object has no
  // name of its own.
  node.other = &holder.AddComponent<CtNode>();
  try {
    content().SaveTemplate(holder, "templates/Two.json");
    ADD_FAILURE() << "no error";
  } catch (const ContentError& e) {
    EXPECT_STREQ(e.what(),
                 "templates/Two.json: /components/0/other: refers to the second CtNode of \"Root\"; a reference can name "
                 "only the first");
  }
  EXPECT_FALSE(std::filesystem::exists(root() / "templates/Two.json")) << "nothing is written on an error";
}

}  // namespace
