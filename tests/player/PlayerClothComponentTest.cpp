// PlayerClothComponent: each list shows exactly the piece of its upgrade level, in the argument
// order of Set, and a level beyond a list hides all of it.
#include <string>
#include <vector>

#include "PlayerTestScene.h"
#include "player/PlayerClothComponent.h"

namespace player_test {
namespace {

struct OutfitScene : PlayerTestScene {
  OutfitScene() {
    GameObject& body = engine.scene().CreateObject("Player");
    cloth = &body.AddComponent<PlayerClothComponent>();
    for (auto* list : {&cloth->clothes, &cloth->axes, &cloth->bags, &cloth->boots})
      for (int i = 0; i < 4; ++i) list->emplace_back(&engine.scene().CreateObject("piece", &body.transform()));
  }
  // The shown levels of a list, as a string of 0/1 ("0100": level 1 shown).
  static std::string Shown(const std::vector<Ref<GameObject>>& list) {
    std::string s;
    for (const Ref<GameObject>& piece : list) s += piece->activeSelf() ? '1' : '0';
    return s;
  }
  PlayerClothComponent* cloth = nullptr;
};

TEST(PlayerClothComponent, ShowsThePieceOfEachLevel) {
  OutfitScene s;
  s.cloth->Set(/*clothLevel=*/1, /*axesLevel=*/3, /*speedLevel=*/0, /*bagLevel=*/2);
  EXPECT_EQ("0100", OutfitScene::Shown(s.cloth->clothes));
  EXPECT_EQ("0001", OutfitScene::Shown(s.cloth->axes));
  EXPECT_EQ("1000", OutfitScene::Shown(s.cloth->boots));
  EXPECT_EQ("0010", OutfitScene::Shown(s.cloth->bags));

  s.cloth->Set(2, 3, 4, -1);  // beyond the lists: every boot and bag hidden
  EXPECT_EQ("0010", OutfitScene::Shown(s.cloth->clothes));
  EXPECT_EQ("0000", OutfitScene::Shown(s.cloth->boots));
  EXPECT_EQ("0000", OutfitScene::Shown(s.cloth->bags));
}

TEST(PlayerClothComponent, ShortListsAndEmptySlotsAreSkipped) {
  OutfitScene s;
  s.cloth->axes.resize(2);
  s.cloth->axes[0].reset();
  s.cloth->Set(0, 1, 0, 0);
  EXPECT_TRUE(s.cloth->axes[1]->activeSelf());
  s.cloth->Set(0, 3, 0, 0);
  EXPECT_FALSE(s.cloth->axes[1]->activeSelf());
}

}  // namespace
}  // namespace player_test
