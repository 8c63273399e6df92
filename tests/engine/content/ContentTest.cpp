// The content loader (Content, FileBuilder, ContentFiles): scenes, templates and assets from JSON
// files or text, their references, the scene loader, and the errors bad content and bad bytes give.
#include <gtest/gtest.h>

#include <functional>

#include "engine/Log.h"
#include "engine/SetupCheck.h"
#include "engine/content/ContentFiles.h"
#include "engine/content/ContentTestTypes.h"

namespace {

// Writes small JSON files into a content folder, loads them through content() or the engine, and
// compares the objects, references and error messages that result. A test writes its files before
// it asks for them, since a file is read at the first request and a loaded template or asset is
// then kept. CtNode carries a field of each kind under test, and NodeOf fetches it from objects
// that are expected to have one. CtProbe::awakened records the names of probes in the order they
// wake, with "+ref" added when the probe's reference was already set, so one list shows both the
// waking order and whether fields came first. The error table near the end drives the same loader
// with broken input through the small functions that build its loads and texts.
CtNode& NodeOf(const GameObject& g) {
  CtNode* node = g.GetComponent<CtNode>();
  EXPECT_NE(node, nullptr) << g.name << " has no CtNode";
  return *node;
}

TEST_F(ContentTest, SceneReferencesResolveBetweenObjectsAndToComponents) {
  // The Player comes first but refers to the Enemy and its Body, which come later, so references
  // cannot be resolved while an object is being read, only once the whole file is built. "body" is
  // an id, "Enemy" a name and "Enemy/Body" a path of names; the three forms are accepted in the
  // same place.
  Write("scenes/refs.json", R"({"objects": [
    {"name": "Player", "id": "player", "tag": "Player", "position": [1, 2, 3], "rotation": [0, 90, 0],
     "scale": [2, 2, 2],
     "components": [{"type": "CtNode", "count": 7, "other": {"ref": "body"}, "target": {"ref": "Enemy"},
                     "anchor": {"ref": "Enemy/Body"}, "peer": {"ref": "Enemy/Body", "component": "CtNode"},
                     "list": [{"ref": "player"}, null, {"ref": "body"}],
                     "any": {"ref": "Enemy/Body", "component": "CtProbe"}}],
     "children": [{"name": "Hand", "active": false,
                   "components": [{"type": "CtNode", "enabled": false, "any": {"ref": "Player"}}]}]},
    {"name": "Enemy", "children": [
      {"name": "Body", "id": "body",
       "components": [{"type": "CtProbe", "watched": {"ref": "Player"}}, {"type": "CtNode"}]}]}
  ]})");

  content().LoadScene("scenes/refs.json");

  GameObject* player = engine.scene().Find("Player");
  GameObject* body = engine.scene().Find("Enemy/Body");
  // Hand is inactive, so the plain Find would not return it.
  GameObject* hand = engine.scene().FindIncludingInactive("Player/Hand");
  ASSERT_TRUE(player && body && hand);
  EXPECT_EQ(player->tag, "Player");
  EXPECT_EQ(player->transform().localPosition(), glm::vec3(1, 2, 3));
  // The angle is compared with a tolerance because it is read back from the stored rotation, while
  // the position and scale come back exactly as given.
  EXPECT_NEAR(player->transform().localEulerAngles().y, 90.0f, 1e-3f);
  EXPECT_EQ(player->transform().localScale(), glm::vec3(2));
  EXPECT_FALSE(hand->activeSelf());

  CtNode& node = NodeOf(*player);
  EXPECT_EQ(node.count, 7);
  EXPECT_EQ(node.speed, 1.5f) << "fields missing from the file keep their defaults";
  // Body holds a CtProbe before its CtNode. The field is typed CtNode, so the probe is passed
  // over.
  EXPECT_EQ(node.other, &NodeOf(*body)) << "a component field takes the first component it accepts";
  EXPECT_EQ(node.target.get(), engine.scene().Find("Enemy"));
  EXPECT_EQ(node.anchor, &body->transform());
  EXPECT_EQ(node.peer.get(), &NodeOf(*body));
  // A null in the list keeps its place as a null pointer and is not dropped, so later entries stay
  // at the index the file gave them. The first entry shows that an object may refer to itself.
  EXPECT_EQ(node.list, (std::vector<CtNode*>{&node, nullptr, &NodeOf(*body)}));
  // Without "component" this field would have received Body's Transform, as the Hand's field
  // further down does.
  EXPECT_EQ(node.any, body->GetComponent<CtProbe>());

  CtNode& handNode = NodeOf(*hand);
  EXPECT_FALSE(handNode.enabled());
  EXPECT_EQ(handNode.any, &player->transform()) << "the first component of a Component field is the Transform";

  // Body has the one CtProbe in the file. The suffix shows that its reference to the Player was in
  // place by the time it woke.
  EXPECT_EQ(CtProbe::awakened, std::vector<std::string>{"Body+ref"}) << "references are set before Awake";
}

// Late stands first in the file and the two refer to each other. Waking objects one at a time as
// they are built would therefore give the wrong order and leave Late without its reference.
TEST_F(ContentTest, SceneObjectsWakeTogetherByExecutionOrder) {
  Write("scenes/order.json", R"({"objects": [
    {"name": "Late", "components": [{"type": "CtProbe", "watched": {"ref": "Early"}}]},
    {"name": "Early", "components": [{"type": "CtEarlyProbe", "watched": {"ref": "Late"}}]},
    {"name": "Asleep", "active": false, "components": [{"type": "CtProbe"}]}
  ]})");

  content().LoadScene("scenes/order.json");

  EXPECT_EQ(CtProbe::awakened, (std::vector<std::string>{"Early+ref", "Late+ref"}))
      << "both wake after the whole file is built, the lower execution order first";
  // An inactive object is built with the rest but wakes when it is first activated. It watches
  // nothing, so its name is recorded without the suffix.
  engine.scene().FindIncludingInactive("Asleep")->SetActive(true);
  EXPECT_EQ(CtProbe::awakened.back(), "Asleep");
}

TEST_F(ContentTest, TemplatesLiveApartAndInstantiateWithReferencesIntoEachCopy) {
  // The asset is written along with the template that names it, as loading the template follows
  // the reference.
  Write("config/Tree.json", R"({"type": "CtConfig", "number": 4})");
  // "Tree/Leaves" is a path that starts with the template's own root, and "crown" is an id inside
  // the same file. Both have to lead to the matching object of every copy later on, not back to
  // the template.
  Write("templates/Tree.json", R"({"name": "Tree",
    "components": [{"type": "CtNode", "other": {"ref": "Tree/Leaves"}, "target": {"ref": "crown"},
                    "config": {"asset": "config/Tree.json"}, "list": [{"ref": "Tree"}, {"ref": "crown"}]}],
    "children": [{"name": "Leaves", "id": "crown",
                  "components": [{"type": "CtNode", "peer": {"ref": "Tree"}}, {"type": "CtProbe"}]}]})");

  GameObject& tree = content().Template("templates/Tree.json");
  // The dot in the path is removed before the look-up. Otherwise the same file would be loaded
  // twice and pointers into the two templates would not match.
  EXPECT_EQ(&content().Template("templates/./Tree.json"), &tree) << "loaded once, cached";
  EXPECT_TRUE(tree.isTemplate());
  EXPECT_EQ(content().PathOf(tree), "templates/Tree.json");
  EXPECT_TRUE(content().HasTemplate("templates/Tree.json"));
  EXPECT_FALSE(content().HasTemplate("templates/Bush.json"));
  EXPECT_TRUE(engine.scene().FindObjectsOfType<CtNode>(true).empty()) << "scene queries never see templates";
  EXPECT_EQ(engine.scene().FindIncludingInactive("Tree"), nullptr);
  EXPECT_TRUE(CtProbe::awakened.empty()) << "template objects run no callbacks";

  // Two copies are made because one alone could not show whether references lead into the copy
  // itself or into some object shared by both.
  GameObject& a = engine.Instantiate(tree);
  GameObject& b = engine.Instantiate(tree);
  for (GameObject* copy : {&a, &b}) {
    SCOPED_TRACE(copy == &a ? "first copy" : "second copy");
    // The inactive-or-not question does not arise here, but a missing child would, so the pointer
    // is tested before the object behind it is taken.
    GameObject* leaves = copy->transform().Find("Leaves") ? &copy->transform().Find("Leaves")->gameObject() : nullptr;
    ASSERT_NE(leaves, nullptr);
    CtNode& root = NodeOf(*copy);
    EXPECT_EQ(root.other, &NodeOf(*leaves));
    EXPECT_EQ(root.target.get(), leaves);
    EXPECT_EQ(root.list, (std::vector<CtNode*>{&root, &NodeOf(*leaves)}));
    EXPECT_EQ(NodeOf(*leaves).peer.get(), &root);
    EXPECT_EQ(root.config, &content().Asset<CtConfig>("config/Tree.json")) << "assets are shared, not copied";
  }
  EXPECT_NE(NodeOf(a).other, NodeOf(b).other);
  // The copies had their references moved over to their own objects; the template's still lead to
  // its own Leaves. The child is reached through the Transform, since scene queries do not find
  // templates.
  EXPECT_EQ(NodeOf(tree).other, &NodeOf(tree.transform().GetChild(0)->gameObject())) << "the template is untouched";
  // One entry per copy and none for the template itself. The probe's reference is not set in the
  // file, so there is no suffix.
  EXPECT_EQ(CtProbe::awakened, (std::vector<std::string>{"Leaves", "Leaves"}));
}

TEST_F(ContentTest, TemplateInstancesInAFileTakeOverridesAndCanBeReferredTo) {
  Write("templates/Tree.json", R"({"name": "Tree", "position": [0, 0, 1],
    "components": [{"type": "CtNode", "other": {"ref": "Tree/Leaves"}}],
    "children": [{"name": "Leaves", "id": "crown", "components": [{"type": "CtNode"}]}]})");
  // An override without "object" applies to the instance's root, one with it to the child of that
  // name. An override can also give the child an id for use in this scene, here "oak-leaves". In a
  // reference, "template" points at the template itself and "ref" then picks an object by the
  // template's own ids and names; without "ref" it means the template's root.
  Write("scenes/forest.json", R"({"objects": [
    {"template": "templates/Tree.json", "name": "Oak", "id": "oak", "position": [5, 0, 0],
     "override": [{"type": "CtNode", "count": 9, "label": "big"},
                  {"object": "Leaves", "active": false, "id": "oak-leaves"},
                  {"type": "CtNode", "object": "Leaves", "speed": 4}]},
    {"template": "templates/Tree.json"},
    {"name": "Woodcutter", "components": [{"type": "CtNode",
      "other": {"ref": "Oak/Leaves"}, "target": {"ref": "oak-leaves"}, "peer": {"ref": "oak"},
      "list": [{"template": "templates/Tree.json", "ref": "crown"}, {"template": "templates/Tree.json"},
               {"template": "templates/Tree.json", "ref": "Leaves"}]}]}
  ]})");

  content().LoadScene("scenes/forest.json");

  GameObject* oak = engine.scene().Find("Oak");
  // The second instance gives no name and keeps the template's, which is how it is found here.
  GameObject* plain = engine.scene().Find("Tree");
  ASSERT_TRUE(oak && plain);
  GameObject& oakLeaves = oak->transform().GetChild(0)->gameObject();
  EXPECT_EQ(oak->transform().localPosition(), glm::vec3(5, 0, 0));
  EXPECT_EQ(plain->transform().localPosition(), glm::vec3(0, 0, 1)) << "no placement given: the template's";
  EXPECT_EQ(NodeOf(*oak).count, 9);
  EXPECT_EQ(NodeOf(*oak).label, "big");
  // The Oak's override of count to 9 stays with the Oak: this instance still has the field's
  // default of 3.
  EXPECT_EQ(NodeOf(*plain).count, 3);
  EXPECT_FALSE(oakLeaves.activeSelf());
  EXPECT_EQ(NodeOf(oakLeaves).speed, 4.0f);
  EXPECT_EQ(NodeOf(*oak).other, &NodeOf(oakLeaves)) << "the copy's own references point into the copy";

  CtNode& cutter = NodeOf(*engine.scene().Find("Woodcutter"));
  // The same leaves are reached once by path through the instance's new name and once by the id
  // its override gave them.
  EXPECT_EQ(cutter.other, &NodeOf(oakLeaves));
  EXPECT_EQ(cutter.target.get(), &oakLeaves);
  EXPECT_EQ(cutter.peer.get(), &NodeOf(*oak));
  GameObject& tree = content().Template("templates/Tree.json");
  CtNode& templateLeaves = NodeOf(tree.transform().GetChild(0)->gameObject());
  // These entries lead to the template's objects and not to the Oak or the plain Tree, although
  // both were made from it. "crown" and "Leaves" name the same child, so the first and third
  // pointers are equal.
  EXPECT_EQ(cutter.list, (std::vector<CtNode*>{&templateLeaves, &NodeOf(tree), &templateLeaves}));
}

TEST_F(ContentTest, AComponentEnabledByAnOverrideWakesWithTheFileAfterItsFieldsAreSet) {
  Write("templates/Lamp.json", R"({"name": "Lamp", "components": [{"type": "CtProbe", "enabled": false}]})");
  // Switch comes after the Lamp in the file. If enabling the probe woke it on the spot, while
  // overrides are being applied, its reference could not have been set yet.
  Write("scenes/lamps.json", R"({"objects": [
    {"template": "templates/Lamp.json", "override": [{"type": "CtProbe", "enabled": true, "watched": {"ref": "Switch"}}]},
    {"name": "Switch"}
  ]})");

  content().LoadScene("scenes/lamps.json");

  EXPECT_TRUE(engine.scene().Find("Lamp")->GetComponent<CtProbe>()->enabled());
  // A single entry also shows that the probe wakes once, not once on being enabled and again when
  // the file is finished.
  EXPECT_EQ(CtProbe::awakened, std::vector<std::string>{"Lamp+ref"});
}

TEST_F(ContentTest, AssetsReferToAssetsAndTemplatesIncludingCycles) {
  // Two cycles start here: A to B and back, and A to the Drop template, whose component refers to
  // A. An asset must therefore be findable while its own fields are still being read, or loading A
  // would never end.
  Write("config/A.json", R"({"type": "CtConfig", "number": 1,
    "levels": [{"radius": 2.5, "wood": 3}, {"wood": 5}],
    "next": {"asset": "config/B.json"}, "drops": [{"template": "templates/Drop.json"}]})");
  Write("config/B.json", R"({"type": "CtConfig", "number": 2, "next": {"asset": "config/A.json"}})");
  Write("templates/Drop.json", R"({"name": "Drop", "components": [{"type": "CtNode", "config": {"asset": "config/A.json"}}]})");

  CtConfig& a = content().Asset<CtConfig>("config/A.json");
  CtConfig& b = content().Asset<CtConfig>("config/B.json");
  // The look-up without a type returns the same object as the typed one, and the dot in the path
  // makes no difference here either.
  EXPECT_EQ(&content().Asset("config/./A.json"), &a);
  EXPECT_EQ(a.number, 1);
  // The second level leaves out its radius, which keeps the default of 0.
  EXPECT_EQ(a.levels, (std::vector<CtLevel>{{2.5f, 3}, {0.0f, 5}}));
  EXPECT_EQ(a.next, &b);
  EXPECT_EQ(b.next, &a);
  GameObject& drop = content().Template("templates/Drop.json");
  EXPECT_EQ(a.drops, std::vector<CtNode*>{&NodeOf(drop)});
  EXPECT_EQ(NodeOf(drop).config, &a);
  EXPECT_EQ(content().PathOf(b), "config/B.json");
  // A path belongs to an asset or to a template's root object. A component inside a template has
  // none, and the answer is an empty string, not an error.
  EXPECT_EQ(content().PathOf(NodeOf(drop)), "");

  try {
    // The file is already loaded and cached as a CtConfig, so the class is checked at each typed
    // look-up and not just when the file is read.
    content().Asset<CtOtherConfig>("config/A.json");
    FAIL() << "a typed look-up checks the class";
  } catch (const ContentError& e) {
    EXPECT_STREQ(e.what(), "config/A.json: /type: expected an asset of type CtOtherConfig, found CtConfig");
  }
}

TEST_F(ContentTest, SceneLoaderBuildsScenesByIndexAndKeepsDontDestroyOnLoadObjects) {
  // The engine asks for scenes by number, and the number is the file's name: LoadScene(0) builds
  // scenes/0.json.
  Write("scenes/0.json", R"({"objects": [{"name": "Menu"}, {"name": "Keeper", "components": [{"type": "CtNode"}]}]})");
  Write("scenes/1.json", R"({"objects": [{"name": "Level", "components": [{"type": "CtProbe"}]}]})");

  engine.LoadScene(0);
  // The test ticks after each LoadScene before it looks at the result, so that the new scene is in
  // place whether it is swapped in at once or by the tick.
  engine.Tick(1 / 60.0f);
  EXPECT_EQ(engine.sceneIndex(), 0);
  GameObject* keeper = engine.scene().Find("Keeper");
  ASSERT_NE(keeper, nullptr);
  engine.DontDestroyOnLoad(*keeper);
  // A Ref turns false once its object is destroyed. That can be tested after the scene change,
  // where a plain pointer to the Menu would be left dangling.
  Ref<GameObject> menu(engine.scene().Find("Menu"));
  ASSERT_TRUE(menu);

  engine.Tick(1 / 60.0f);
  engine.LoadScene(1);
  engine.Tick(1 / 60.0f);

  EXPECT_FALSE(menu);
  // The same pointer as before: the Keeper itself was carried over, not built anew. Scene 1 has no
  // Keeper, so finding one at all depends on the call to DontDestroyOnLoad.
  EXPECT_EQ(engine.scene().Find("Keeper"), keeper);
  EXPECT_NE(engine.scene().Find("Level"), nullptr);
  EXPECT_EQ(engine.sceneIndex(), 1);
  EXPECT_EQ(CtProbe::awakened, std::vector<std::string>{"Level"});
}

TEST_F(ContentTest, DumpListsAnObjectTreeWithItsComponentsAndFields) {
  Write("config/A.json", R"({"type": "CtConfig", "number": 1})");
  // The child is both inactive and holds a disabled component, as the two are marked separately in
  // the dump.
  Write("scenes/dump.json", R"({"objects": [
    {"name": "Player", "tag": "Player", "components": [{"type": "CtNode", "count": 7, "kind": "wood",
      "other": {"ref": "Player/Hand"}, "config": {"asset": "config/A.json"}}],
     "children": [{"name": "Hand", "active": false, "components": [{"type": "CtNode", "enabled": false}]}]}
  ]})");
  content().LoadScene("scenes/dump.json");

  std::string dump = content().Dump(*engine.scene().Find("Player"));
  EXPECT_NE(dump.find("\"Player\" tag \"Player\" position [0.0,0.0,0.0]"), std::string::npos) << dump;
  // The line breaks at both ends of the searched text pin the indentation: a component stands two
  // spaces in and its fields four. For the child's component further down it is four, one step
  // deeper with its object.
  EXPECT_NE(dump.find("\n  CtNode\n    flag: false\n    count: 7\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("    kind: \"wood\"\n"), std::string::npos) << dump;
  // A reference is written as the target's class and path and is not followed, so references in a
  // circle cannot make the dump endless.
  EXPECT_NE(dump.find("    other: -> CtNode of 'Player/Hand'\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("    config: -> CtConfig 'config/A.json'\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("\n  \"Hand\" inactive"), std::string::npos) << dump;
  EXPECT_NE(dump.find("\n    CtNode (disabled)\n"), std::string::npos) << dump;

  std::string asset = content().Dump(content().Asset("config/A.json"));
  // Compares the whole first line, up to the line break; the fields that follow are checked by a
  // search.
  EXPECT_EQ(asset.substr(0, asset.find('\n')), "CtConfig 'config/A.json'");
  EXPECT_NE(asset.find("\n  number: 1\n"), std::string::npos) << asset;
}

// ---- errors ---------------------------------------------------------------------------------

struct ErrorCase {
  // Shown through SCOPED_TRACE, so a failure in the long table says which case it came from.
  const char* what;
  // Path and text of each file to write first. Left empty where the point of the case is that the
  // file is missing.
  std::vector<std::pair<std::string, std::string>> files;
  // Run with the test's loader and expected to throw a ContentError; returning normally counts as
  // a failure.
  std::function<void(Content&)> load;
  std::vector<std::string> expected;  // parts of the message, in order
};

// The path is captured by value, because the returned function is stored in the table and runs
// long after this parameter is gone.
std::function<void(Content&)> Scene(std::string path) {
  return [path](Content& c) { c.LoadScene(path); };
}
std::function<void(Content&)> AssetFile(std::string path) {
  return [path](Content& c) { c.Asset(path); };
}
std::function<void(Content&)> TemplateFile(std::string path) {
  return [path](Content& c) { c.Template(path); };
}
// Puts `fields` after the type of a single CtNode, so errors in them are reported under
// /objects/0/components/0. The text must hold at least one member, as a comma stands before it.
std::string OneComponent(const std::string& fields) {
  return R"({"objects": [{"name": "A", "components": [{"type": "CtNode", )" + fields + "}]}]}";
}

// A scene whose one object holds its children `depth` deep.
std::string Nested(int depth) {
  // Each level opens an object and its "children" array, and the scene adds one of both, so the
  // text nests 2 + 2 * depth deep. For a depth of 2 there are three opening pairs and three
  // closing "]}". No indentation or recursion is involved, so a depth of 50000 costs nothing but
  // length.
  std::string text = R"({"objects": [)";
  for (int i = 0; i < depth; ++i) text += R"({"name": "N", "children": [)";
  for (int i = 0; i < depth; ++i) text += "]}";
  return text + "]}";
}

TEST_F(ContentTest, BadContentGivesOneLineNamingFilePathAndExpectation) {
  const std::vector<ErrorCase> cases = {
      {"syntax error", {{"scenes/syntax.json", "{\n  \"objects\": [\n    {\"name\": \"A\",}\n  ]\n}"}},
       Scene("scenes/syntax.json"), {"scenes/syntax.json:3:18: syntax error while parsing object key"}},
      {"wrong type", {{"scenes/type.json", OneComponent(R"("speed": "fast")")}}, Scene("scenes/type.json"),
       {"scenes/type.json: /objects/0/components/0/speed: expected number, found string \"fast\""}},
      {"fraction for an integer", {{"scenes/int.json", OneComponent(R"("count": 1.5)")}}, Scene("scenes/int.json"),
       {"scenes/int.json: /objects/0/components/0/count: expected integer, found number 1.5"}},
      {"integer out of range", {{"scenes/range.json", OneComponent(R"("small": 300)")}}, Scene("scenes/range.json"),
       {"scenes/range.json: /objects/0/components/0/small: expected integer, found integer 300, which is out of range"}},
      {"wrong array size", {{"scenes/vec.json", OneComponent(R"("offset": [1, 2])")}}, Scene("scenes/vec.json"),
       {"scenes/vec.json: /objects/0/components/0/offset: expected array of 3 numbers, found array of 2"}},
      {"bad colour", {{"scenes/colour.json", OneComponent(R"("colour": "#12345")")}}, Scene("scenes/colour.json"),
       {"scenes/colour.json: /objects/0/components/0/colour: expected array of 4 numbers or a colour"}},
      {"unknown enum name", {{"scenes/enum.json", OneComponent(R"("amounts": {"iron": 2})")}}, Scene("scenes/enum.json"),
       {"scenes/enum.json: /objects/0/components/0/amounts/iron: expected one of the names of CtKind (none, wood, stone), "
        "found string \"iron\""}},
      {"unknown field", {{"scenes/field.json", OneComponent(R"("sped": 2)")}}, Scene("scenes/field.json"),
       {"scenes/field.json: /objects/0/components/0/sped: CtNode has no field \"sped\" (known: type, enabled, flag, count,"}},
      {"unknown object key", {{"scenes/key.json", R"({"objects": [{"name": "A", "postion": [0, 0, 0]}]})"}},
       Scene("scenes/key.json"), {"scenes/key.json: /objects/0/postion: unknown key \"postion\" in an object (known: name,"}},
      {"object without a name", {{"scenes/name.json", R"({"objects": [{"tag": "A"}]})"}}, Scene("scenes/name.json"),
       {"scenes/name.json: /objects/0: an object needs a \"name\""}},
      {"unknown component type", {{"scenes/comp.json", R"({"objects": [{"name": "A", "components": [{"type": "CtGhost"}]}]})"}},
       Scene("scenes/comp.json"), {"scenes/comp.json: /objects/0/components/0/type: unknown component type \"CtGhost\""}},
      {"unknown asset type", {{"config/ghost.json", R"({"type": "Ghost"})"}}, AssetFile("config/ghost.json"),
       {"config/ghost.json: /type: unknown asset type \"Ghost\""}},
      {"component type as asset", {{"config/comp.json", R"({"type": "CtNode"})"}}, AssetFile("config/comp.json"),
       {"config/comp.json: /type: \"CtNode\" is a component type, not an asset type"}},
      {"dangling reference", {{"scenes/dangling.json", OneComponent(R"("list": [null, {"ref": "Nobody"}])")}},
       Scene("scenes/dangling.json"),
       {"scenes/dangling.json: /objects/0/components/0/list/1/ref: field \"list\" refers to \"Nobody\", but no object"}},
      {"ambiguous path",
       {{"scenes/twins.json", R"({"objects": [{"name": "Twin"}, {"name": "Twin"},
          {"name": "A", "components": [{"type": "CtNode", "target": {"ref": "Twin"}}]}]})"}},
       Scene("scenes/twins.json"),
       {"scenes/twins.json: /objects/2/components/0/target/ref: two objects are named \"Twin\"; give the one you mean an \"id\""}},
      {"duplicate id", {{"scenes/ids.json", R"({"objects": [{"name": "A", "id": "x"}, {"name": "B", "id": "x"}]})"}},
       Scene("scenes/ids.json"), {"scenes/ids.json: /objects/1/id: the id \"x\" is used twice in this file (first at /objects/0)"}},
      {"reference of the wrong type",
       {{"scenes/wrongref.json", OneComponent(R"("config": {"ref": "A"})")}}, Scene("scenes/wrongref.json"),
       {"scenes/wrongref.json: /objects/0/components/0/config: expected reference to CtConfig, found \"A\", which has none"}},
      {"missing component on the target",
       {{"scenes/nocomp.json", OneComponent(R"("any": {"ref": "A", "component": "CtProbe"})")}},
       Scene("scenes/nocomp.json"), {"scenes/nocomp.json: /objects/0/components/0/any/component: \"A\" has no CtProbe"}},
      {"missing scene file", {}, Scene("scenes/none.json"), {"scenes/none.json: file not found in the content folder"}},
      {"missing referenced asset", {{"scenes/noasset.json", OneComponent(R"("config": {"asset": "config/None.json"})")}},
       Scene("scenes/noasset.json"),
       {"scenes/noasset.json: /objects/0/components/0/config/asset: no file \"config/None.json\" in the content folder"}},
      {"missing template", {{"scenes/notemplate.json", R"({"objects": [{"template": "templates/None.json"}]})"}},
       Scene("scenes/notemplate.json"),
       {"scenes/notemplate.json: /objects/0/template: no file \"templates/None.json\" in the content folder"}},
      {"path out of the content folder", {{"scenes/escape.json", OneComponent(R"("config": {"asset": "../secret.json"})")}},
       Scene("scenes/escape.json"),
       {"scenes/escape.json: /objects/0/components/0/config/asset: \"../secret.json\" is not a path inside the content folder"}},
      {"error inside an included template",
       {{"templates/Broken.json", R"({"name": "B", "components": [{"type": "CtNode", "count": "many"}]})"},
        {"scenes/broken.json", R"({"objects": [{"template": "templates/Broken.json"}]})"}},
       Scene("scenes/broken.json"), {"templates/Broken.json: /components/0/count: expected integer, found string \"many\""}},
      {"template that includes itself",
       {{"templates/Loop.json", R"({"name": "L", "children": [{"template": "templates/Loop.json"}]})"}},
       TemplateFile("templates/Loop.json"),
       {"templates/Loop.json: /children/0/template: template \"templates/Loop.json\" includes itself"}},
      {"override of a missing component",
       {{"templates/Plain.json", R"({"name": "P"})"},
        {"scenes/override.json", R"({"objects": [{"template": "templates/Plain.json", "override": [{"type": "CtNode"}]}]})"}},
       Scene("scenes/override.json"), {"scenes/override.json: /objects/0/override/0/type: \"P\" has no CtNode to override"}},
      {"object reference in an asset", {{"config/ref.json", R"({"type": "CtConfig", "next": {"ref": "A"}})"}},
       AssetFile("config/ref.json"), {"config/ref.json: /next/ref: an asset file has no objects to refer to"}},
      {"scene file as a template", {{"scenes/asTemplate.json", R"({"objects": []})"}}, TemplateFile("scenes/asTemplate.json"),
       {"scenes/asTemplate.json: this is a scene file"}},
      // Bytes the JSON reader aborts on, passes over or nests past what the loader can walk.
      {"number beyond a double", {{"scenes/huge.json", "{\"objects\": [\n  {\"name\": \"A\", \"position\": [1e999, 0, 0]}]}"}},
       Scene("scenes/huge.json"), {"scenes/huge.json:2:30: the number 1e999 is too large"}},
      {"integer of 400 digits", {{"scenes/digits.json", OneComponent("\"count\": " + std::string(400, '9'))}},
       Scene("scenes/digits.json"), {"scenes/digits.json:1:", "is too large"}},
      {"objects nested too deep", {{"scenes/deep.json", Nested(50000)}}, Scene("scenes/deep.json"),
       {"scenes/deep.json:1:", "nest deeper than 128 levels"}},
      {"NUL byte after the document", {{"scenes/nul.json", std::string("{\"objects\": []}\0{", 17)}},
       Scene("scenes/nul.json"), {"scenes/nul.json:1:16: a NUL byte"}},
      {"key given twice", {{"scenes/twice.json", R"({"objects": [{"name": "A", "name": "B"}]})"}},
       Scene("scenes/twice.json"), {"scenes/twice.json:1:28: the key \"name\" is given twice in one object"}},
      {"empty file", {{"scenes/empty.json", ""}}, Scene("scenes/empty.json"),
       {"scenes/empty.json:1:1: syntax error", "unexpected end of input"}},
      {"truncated file", {{"scenes/cut.json", R"({"objects": [{"name": "A", "compo)"}}, Scene("scenes/cut.json"),
       {"scenes/cut.json:1:", "syntax error"}},
      {"array where the scene object goes", {{"scenes/array.json", "[1, 2]"}}, Scene("scenes/array.json"),
       {"scenes/array.json: expected a scene {\"objects\": [...]}, found array of 2"}},
      {"folder where the file goes", {{"scenes/folder.json/inner.json", "{}"}}, Scene("scenes/folder.json"),
       {"scenes/folder.json: is a folder, where a file was expected"}},
      {"infinite position", {{"scenes/inf.json", R"({"objects": [{"name": "A", "position": ["inf", 0, 0]}]})"}},
       Scene("scenes/inf.json"), {"scenes/inf.json: /objects/0/position: expected finite numbers"}},
      {"NaN scale", {{"scenes/nan.json", R"({"objects": [{"name": "A", "scale": [1, "nan", 1]}]})"}},
       Scene("scenes/nan.json"), {"scenes/nan.json: /objects/0/scale: expected finite numbers"}},
      {"number beyond a float", {{"scenes/float.json", OneComponent(R"("speed": 1e300)")}}, Scene("scenes/float.json"),
       {"scenes/float.json: /objects/0/components/0/speed: expected", "which is out of range"}},
      {"vector component beyond a float", {{"scenes/vecfloat.json", OneComponent(R"("offset": [0, -1e39, 0])")}},
       Scene("scenes/vecfloat.json"), {"scenes/vecfloat.json: /objects/0/components/0/offset/1: expected number", "out of range"}},
      // A required reference left unset, wherever the component's fields come from; a template
      // may leave it to its instance.
      {"required reference left out",
       {{"scenes/needy.json", R"({"objects": [{"name": "N", "components": [{"type": "CtNode"}]},
          {"name": "Reader", "components": [{"type": "CtNeedy", "spare": 1}]}]})"}},
       Scene("scenes/needy.json"),
       {"scenes/needy.json: /objects/1: CtNeedy on \"Reader\": the required field \"node\" is not set; "
        "without it it has nothing to read"}},
      {"required reference given as null",
       {{"scenes/needynull.json", R"({"objects": [{"name": "Reader", "components": [{"type": "CtNeedy", "node": null}]}]})"}},
       Scene("scenes/needynull.json"),
       {"scenes/needynull.json: /objects/0: CtNeedy on \"Reader\"", "\"node\" is not set"}},
      {"required reference left out in an included template",
       {{"templates/Needy.json", R"({"name": "T", "children": [{"name": "Inner", "components": [{"type": "CtNeedy"}]}]})"},
        {"scenes/usesneedy.json", R"({"objects": [{"template": "templates/Needy.json"}]})"}},
       Scene("scenes/usesneedy.json"),
       {"scenes/usesneedy.json: /objects/0: CtNeedy on \"Inner\"", "\"node\" is not set"}},
      {"required reference cleared by an override",
       {{"templates/Fed.json", R"({"name": "T", "components": [{"type": "CtNode"}],
          "children": [{"name": "Inner", "components": [{"type": "CtNeedy", "node": {"ref": "T"}}]}]})"},
        {"scenes/cleared.json", R"({"objects": [{"template": "templates/Fed.json",
          "override": [{"object": "Inner", "type": "CtNeedy", "node": null}]}]})"}},
       Scene("scenes/cleared.json"),
       {"scenes/cleared.json: /objects/0: CtNeedy on \"Inner\"", "\"node\" is not set"}},
      {"enum number beyond its type", {{"scenes/enumnum.json", OneComponent(R"("kind": 99999999999)")}},
       Scene("scenes/enumnum.json"), {"scenes/enumnum.json: /objects/0/components/0/kind: expected one of the names of CtKind", "found integer 99999999999"}},
  };

  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.what);
    // All files of a case are in place before the load, as a scene may pull in a template from the
    // same case.
    for (const auto& [path, text] : c.files) Write(path, text);
    try {
      c.load(content());
      ADD_FAILURE() << "no error";
    } catch (const ContentError& e) {
      std::string message = e.what();
      // The parser's own message and the text quoted from a file both end up in here, and neither
      // may bring a line break with it.
      EXPECT_EQ(message.find('\n'), std::string::npos) << "one line: " << message;
      // Each part is searched for from the end of the one before, so the parts must appear in this
      // order but may have other text between them. "scenes/digits.json:1:" followed by "is too
      // large" leaves the column open.
      size_t at = 0;
      for (const std::string& part : c.expected) {
        size_t found = message.find(part, at);
        EXPECT_NE(found, std::string::npos) << "expected \"" << part << "\" in:\n" << message;
        // After a part that is missing the search goes on from the old place, so the remaining
        // parts are still checked and reported.
        if (found != std::string::npos) at = found + part.size();
      }
    }
    // Every object has a Transform, so looking for them, inactive ones included, finds anything
    // left over. The cases run one after another in the same engine, where leftovers from one
    // would carry into the next.
    EXPECT_TRUE(engine.scene().FindObjectsOfType<Transform>(true).empty()) << "a failed scene leaves nothing behind";
  }
}

TEST_F(ContentTest, SceneTextBuildsAsItsFileWouldAndRefusesBadBytesTheSameWay) {
  Write("templates/Leaf.json", R"({"name": "Leaf", "components": [{"type": "CtNode", "count": 3}]})");
  // No file of this name is written: the path only tells the loader what to call the text in its
  // messages. The template it refers to does come from the content folder, so that one has to be
  // written first.
  content().LoadSceneText("scenes/given.json", R"({"objects": [{"template": "templates/Leaf.json", "id": "leaf"},
    {"name": "A", "components": [{"type": "CtNode", "other": {"ref": "leaf"}}]}]})");
  GameObject* a = engine.scene().Find("A");
  ASSERT_NE(a, nullptr);
  // The id stands on the instance in the scene's text, and the reference leads to the instance,
  // not to the template.
  EXPECT_EQ(NodeOf(*a).other, &NodeOf(*engine.scene().Find("Leaf")));

  // Nesting just within the limit loads; one more level does not.
  const int levels = (kMaxContentNesting - 2) / 2;  // the scene's own object and array, two per child
  // With a limit of 128 this is 63 levels, and 2 + 2 * 63 is exactly 128. One child more makes
  // 130, since a child adds an object and an array.
  EXPECT_NO_THROW(content().LoadSceneText("scenes/deep.json", Nested(levels)));
  try {
    content().LoadSceneText("scenes/deeper.json", Nested(levels + 1));
    ADD_FAILURE() << "no error";
  } catch (const ContentError& e) {
    // The error carries the given name as its file, apart from the message, just as it would for a
    // real file.
    EXPECT_EQ(e.file(), "scenes/deeper.json");
    EXPECT_NE(std::string(e.what()).find("nest deeper"), std::string::npos) << e.what();
  }
}

// What a file sets is taken; what code puts together is checked where it is used, in one line
// that names the class, the object, the field, what goes wrong and the place of the check.
TEST_F(ContentTest, ARequiredReferenceSetInTheFileLoadsAndOneLeftUnsetInCodeIsReportedWhereUsed) {
  // The template leaves the reference to its instance, which sets it.
  Write("templates/Reader.json", R"({"name": "Reader", "components": [{"type": "CtNeedy"}]})");
  // The override supplies the node that the template leaves out. The check for required fields
  // thus has to wait until the overrides have been applied and the references resolved.
  Write("scenes/fed.json", R"({"objects": [{"name": "N", "components": [{"type": "CtNode"}]},
    {"template": "templates/Reader.json", "override": [{"type": "CtNeedy", "node": {"ref": "N"}}]}]})");
  content().LoadScene("scenes/fed.json");
  CtNeedy* fed = engine.scene().FindObjectOfType<CtNeedy>();
  ASSERT_NE(fed, nullptr);
  // The field is set, so the check passes and a caller may go on to use it.
  EXPECT_TRUE(ExpectSet(*fed, fed->node));

  // Built in code, this component never passes through the loader, so nothing has complained about
  // its empty field so far.
  CtNeedy& made = engine.scene().CreateObject("Made").AddComponent<CtNeedy>();
  // Must exist before the check below, as it collects the log lines written from here on.
  LogCapture log;
  // The message names the line of the call, so the call has to stay on the very next line. Nothing
  // may be put between the two, not even a comment, or the expected number will be off.
  const int line = __LINE__ + 1;
  EXPECT_FALSE(ExpectSet(made, made.node));
  // Stops the test if there is no line, since the checks below read the first one.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
  EXPECT_EQ(log.lines()[0].text, "CtNeedy on 'Made': 'node' is not set; it has nothing to read "
                                 "(tests/engine/content/ContentTest.cpp:" + std::to_string(line) + ")");
  // The answer is false here too, so a caller that skips its work on false stays out of a field
  // the check knows nothing about.
  EXPECT_FALSE(ExpectSet(made, made.spare)) << "a field not declared required cannot be checked";
}

TEST_F(ContentTest, AFailedTemplateIsNotCachedAndLoadsOnceFixed) {
  // The count is text where an integer belongs, so the load fails after the file has been read and
  // the object begun.
  Write("templates/Fix.json", R"({"name": "F", "components": [{"type": "CtNode", "count": "x"}]})");
  EXPECT_THROW(content().Template("templates/Fix.json"), ContentError);
  // Written over the same path. The next request has to read the file again: a half-built template
  // or a remembered failure would show up as a wrong count or a second error.
  Write("templates/Fix.json", R"({"name": "F", "components": [{"type": "CtNode", "count": 2}]})");
  EXPECT_EQ(NodeOf(content().Template("templates/Fix.json")).count, 2);
}

}  // namespace
