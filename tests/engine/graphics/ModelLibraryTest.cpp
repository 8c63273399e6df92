// Model files: every shipped .glb reads through the engine's loader with what the game asks of it,
// and a mesh part naming a missing or broken file, or a node the file does not have, is a load
// error naming the content file, the part and what was wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/graphics/Model.h"
#include "engine/graphics/ModelFile.h"
#include "engine/graphics/ModelLibrary.h"
#include "support/ContentFixture.h"

namespace {

using ShippedModels = ShippedContentTest;

// Returns paths relative to the content folder, such as "models/Rocks.glb", which is the form
// ModelLibrary::Load takes. Subfolders are not searched, and a missing models folder throws.
std::vector<std::string> ModelFiles() {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(FROSTFIRE_SOURCE_CONTENT_DIR) / "models"))
    if (entry.path().extension() == ".glb") files.push_back("models/" + entry.path().filename().string());
  // Directory iteration has no defined order; sorting makes every run load the files in the same
  // sequence.
  std::sort(files.begin(), files.end());
  return files;
}

TEST_F(ShippedModels, EveryFileLoadsWithDrawableMeshes) {
  const std::vector<std::string> files = ModelFiles();
  // Without this an empty folder would pass, since the loop would check nothing.
  ASSERT_FALSE(files.empty());
  for (const std::string& path : files) {
    SCOPED_TRACE(path);
    const ModelFile& file = engine.System<ModelLibrary>().Load(path);
    EXPECT_FALSE(file.meshes.empty());
    EXPECT_FALSE(file.roots.empty());
    for (const ModelMesh& mesh : file.meshes) {
      EXPECT_FALSE(mesh.indices.empty()) << mesh.name;
      // Three indices make a triangle, so a remainder means a cut-off one.
      EXPECT_EQ(mesh.indices.size() % 3, 0u) << mesh.name;
      // ASSERT ends the whole test at the first bad vertex, which keeps one bad file from printing
      // a failure per vertex; the files after it are then not checked.
      for (const ModelVertex& v : mesh.vertices) ASSERT_LE(v.color.x, 1.0f) << mesh.name;
    }
  }
}

TEST_F(ShippedModels, TheCharacterHasEveryClipTheAnimatorPlaysAndOneSkinForAllItsMeshes) {
  const ModelFile& file = engine.System<ModelLibrary>().Load("models/Character.glb");
  for (const char* clip : {"Idle", "Walk", "Run", "Strike", "Carry", "Shiver", "Celebrate"}) {
    const ModelClip* c = file.FindClip(clip);
    // Must stop here on a missing clip, because the next lines read through the pointer.
    ASSERT_NE(c, nullptr) << clip;
    EXPECT_GT(c->duration, 0.1f) << clip;
    EXPECT_FALSE(c->channels.empty()) << clip;
  }
  ASSERT_EQ(file.skins.size(), 1u);
  EXPECT_LE(file.skins[0].joints.size(), kMaxSkinJoints);
  // Outfits of the four clothes levels and the workers' pieces, all on that skin.
  for (const char* node : {"Body", "Coat_0", "Coat_3", "Boots_2", "Bag_1", "Axe_3", "Kit_Torso", "Kit_Blade"}) {
    int n = file.FindNode(node);
    // FindNode gives a negative number for an unknown name, which must not reach the casts to
    // size_t below.
    ASSERT_GE(n, 0) << node;
    EXPECT_EQ(file.nodes[static_cast<size_t>(n)].skin, 0) << node;
    // Goes from the node to its mesh by index: the skin is set on the node, while the skinned flag
    // is kept on the mesh.
    EXPECT_TRUE(file.meshes[static_cast<size_t>(file.nodes[static_cast<size_t>(n)].mesh)].skinned) << node;
  }
  // A strike overlays the arms and leaves the legs to the walk under it.
  const ModelClip& strike = *file.FindClip("Strike");
  // rfind with position 0 matches only at the start of the name, so it returns 0 for a name
  // beginning with "Leg" and npos for others.
  for (const ModelChannel& c : strike.channels) EXPECT_NE(file.nodes[static_cast<size_t>(c.node)].name.rfind("Leg", 0), 0u);
}

TEST_F(ShippedModels, TreeAndRockNodesComeInHalvesWithSnow) {
  const ModelFile& trees = engine.System<ModelLibrary>().Load("models/Trees.glb");
  // Each name is the shape followed by the suffix, as in "PineTallCrown_Snow", so three shapes and
  // four suffixes ask for twelve nodes.
  for (const char* shape : {"PineTall", "PineBroad", "PineCrooked"})
    for (const std::string suffix : {"", "_Snow", "Crown", "Crown_Snow"}) EXPECT_GE(trees.FindNode(shape + suffix), 0) << shape << suffix;
  const ModelFile& rocks = engine.System<ModelLibrary>().Load("models/Rocks.glb");
  for (const char* shape : {"RockBoulder", "RockSlab", "RockCluster"})
    for (const std::string suffix : {"", "_Snow", "Top", "Top_Snow"}) EXPECT_GE(rocks.FindNode(shape + suffix), 0) << shape << suffix;
}

// Gives each test a content folder with one good model and two bad ones, and turns the loading of
// a one-part template into an error text that can be compared.
class ModelReferences : public ContentFolderTest {
 protected:
  void SetUp() override {
    std::ifstream in(std::filesystem::path(FROSTFIRE_SOURCE_CONTENT_DIR) / "models/Rocks.glb", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    Write("models/Rocks.glb", bytes);
    // The first half keeps the file's header, so it starts like a model and then ends too soon.
    Write("models/Broken.glb", bytes.substr(0, bytes.size() / 2));
    // Begins with the glTF magic, so looking at the first four bytes alone would not refuse it.
    Write("models/Noise.glb", "glTF\x02\x00\x00\x00 not really");
  }
  // The error of loading a template with one mesh part, or "" when it loads.
  std::string ErrorOf(const std::string& part) {
    const std::string path = "templates/Thing" + std::to_string(++files_) + ".json";  // templates load once
    // The part is pasted in unchanged as the only element, so it must be a complete JSON object,
    // and errors point to /components/0/parts/0.
    Write(path, R"({"name": "Thing", "components": [{"type": "Model", "parts": [)" + part + "]}]}");
    try {
      content().Template(path);
      return "";
    } catch (const ContentError& e) {
      // Only ContentError becomes text; another exception type leaves the helper and fails the
      // test.
      return e.what();
    }
  }
  int files_ = 0;
};

TEST_F(ModelReferences, AWrongReferenceIsALoadErrorNamingFilePartAndWhatWasWrong) {
  struct Case {
    const char* part;
    const char* expected;  // in the message; "" for a part that loads
  };
  // The second case names no node and still loads, so the node is optional while the file is not,
  // as the last case shows.
  const Case cases[] = {
      {R"({"shape": "Mesh", "mesh": {"file": "models/Rocks.glb", "node": "RockSlab"}})", ""},
      {R"({"shape": "Mesh", "mesh": {"file": "models/Rocks.glb"}})", ""},
      {R"({"shape": "Mesh", "mesh": {"file": "models/Rocks.glb", "node": "RockFlat"}})",
       "/components/0/parts/0/mesh: models/Rocks.glb: no node named \"RockFlat\""},
      {R"({"shape": "Mesh", "mesh": {"file": "models/Gone.glb"}})", "models/Gone.glb: no such model file"},
      {R"({"shape": "Mesh", "mesh": {"file": "models/Broken.glb"}})", "models/Broken.glb: not a readable glTF file"},
      {R"({"shape": "Mesh", "mesh": {"file": "models/Noise.glb"}})", "models/Noise.glb: not a readable glTF file"},
      {R"({"shape": "Mesh", "mesh": {"file": "../Rocks.glb"}})", "not a path inside the content folder"},
      {R"({"shape": "Mesh"})", "a mesh part names no model file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part);
    const std::string error = ErrorOf(c.part);
    // An empty expected text needs its own branch: find("") succeeds in any string, so the check
    // below would accept every error.
    if (std::string(c.expected).empty()) EXPECT_EQ(error, "");
    else EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
}

TEST(ModelFileReader, RefusesFilesThatNameOutsideBuffersAndAccessorsPastTheirData) {
  struct Case {
    const char* name;
    std::string text;
    const char* expected;
  };
  // This buffer is sound and holds 12 bytes. The accessor case asks it for 9 vectors of three
  // 4-byte floats, 108 bytes, so the fault found is the accessor's.
  const std::string buffer = R"("buffers": [{"byteLength": 12, "uri": "data:application/octet-stream;base64,AAAAAAAAAAAAAAAA"}])";
  // In the node loop each node has exactly one parent, so counting parents would not find it; the
  // self child is refused by the parent rule instead.
  const Case cases[] = {
      {"outside buffer", R"({"asset": {"version": "2.0"}, "buffers": [{"byteLength": 4, "uri": "secret.bin"}]})", "not a readable glTF file"},
      {"not a model", "glTF and then nothing", "not a readable glTF file"},
      {"accessor past its view",
       R"({"asset": {"version": "2.0"}, )" + buffer +
           R"(, "bufferViews": [{"buffer": 0, "byteLength": 12}], "accessors": [{"bufferView": 0, "componentType": 5126, "count": 9, "type": "VEC3"}], "meshes": [{"primitives": [{"attributes": {"POSITION": 0}}]}]})",
       "run past"},
      {"node loop", R"({"asset": {"version": "2.0"}, "nodes": [{"children": [1]}, {"children": [0]}]})", "loops"},
      {"self child", R"({"asset": {"version": "2.0"}, "nodes": [{"children": [0]}]})", "more than one parent"},
      {"child out of range", R"({"asset": {"version": "2.0"}, "nodes": [{"children": [5]}]})", "names a child that is no node"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      // Reads straight from memory, with the text's bytes as the file and no folder given to look
      // in for other buffers.
      ReadModelFile({reinterpret_cast<const uint8_t*>(c.text.data()), c.text.size()});
      // Reached only when nothing was thrown, which is a failure for every case here.
      ADD_FAILURE() << "accepted";
    } catch (const ModelFileError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
  }
}

}  // namespace
