// BotView: what the autoplay bot sees in one frame, read in one place before it decides: the
// tutorial's step and arrows, the open panels and their buttons, the bag, where the nodes, items,
// campfires, the trader and the house's furnishings stand and what each asks. The bot decides on
// this alone; the pointers name the buttons it may tap and the house it walks into.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "data/CampFireLevel.h"
#include "data/Enums.h"

class Button;
class Engine;
class Transform;
namespace Tarvel {
class Bootstrap;
}

struct BotView {
  // A building's next level: its price and what it has been paid of it.
  struct Bill {
    CampFireLevel price;
    float paidWood = 0, paidStone = 0, paidMoney = 0;
  };
  struct Node {
    glm::vec3 at{0.0f};
    ResourceType type = ResourceType::wood;
  };
  struct Fire {
    glm::vec3 at{0.0f};
    int32_t level = 0;
    std::optional<Bill> bill;  // none at the top level
    bool feeding = false;      // the character stands in its feeding zone
  };
  struct Furnishing {
    glm::vec3 at{0.0f};
    bool bought = false;
    bool offered = false;
    std::optional<float> price;  // of its cheapest grade
  };
  // What the world arrow points at, in the order the bot tells them apart.
  enum class TargetKind { node, fire, trader, upgrader, trash, bed, place };
  struct Target {
    TargetKind kind = TargetKind::place;
    glm::vec3 at{0.0f};
    bool reached = false;            // node or trash: in reach; trader or upgrader: its panel is open
    size_t fire = 0;                 // kind fire: which
    std::optional<float> price;      // kind bed: its cheapest grade
    std::optional<Bill> houseBill;   // the house's feeding zone: its next level
  };
  // The house and the named points of its way in, in the house's own coordinates.
  struct HouseWay {
    const Transform* house = nullptr;
    glm::vec3 doorStep{0.0f}, doorway{0.0f}, hall{0.0f}, cornerLeft{0.0f}, cornerRight{0.0f}, footprint{0.0f};
  };

  TutorStep step = TutorStep::upgradeFirstCampfire;
  int32_t settlementsWon = 0;  // the player's Level: 0 in the first settlement
  bool playing = false;        // in the game's state (not on the finish panel)
  Button* finishNext = nullptr;    // the win panel's button, while it is shown
  Button* awayCollect = nullptr;   // the away panel's button, while it is shown
  bool character = false;  // the rest is read only while the level has a character
  glm::vec3 me{0.0f};

  bool bagHasRoom = false;
  float bagCount = 0, money = 0, wood = 0, stone = 0;
  std::vector<glm::vec3> dropped;  // items on the ground, not yet caught
  std::vector<Node> nodes;         // the nodes that can be struck now
  std::vector<glm::vec3> inReach;  // the nodes in the character's reach
  std::vector<std::optional<Fire>> fires;  // by number

  bool furnishingsPriced = false;  // the house and its price factors are there
  std::vector<Furnishing> furnishings;
  bool panelShown = false;         // the purchase panel of a bed or furnishing
  Button* panelBuy = nullptr;      // its cheapest grade's button

  std::optional<glm::vec3> trader;
  bool traderOpen = false;
  Button* sellAll = nullptr;

  Transform* arrowButton = nullptr;  // the button the screen arrow sits on, while it is shown
  std::optional<Target> target;      // what the world arrow points at
  Button* panelExit = nullptr;       // the close button of a panel left open
  std::optional<HouseWay> house;
};

// Reads this frame's view; the game has started (GameData and PlayerData are there).
BotView Look(Engine& engine, Tarvel::Bootstrap& boot);
// The way into `house` from its named children (DoorStep, Doorway, Hall, CornerLeft, CornerRight,
// FootprintCorner); none when one is missing.
std::optional<BotView::HouseWay> HouseWayOf(const Transform& house);
