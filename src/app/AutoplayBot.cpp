// The bot's decisions on its view and its pointer input.
#include "app/AutoplayBot.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/input/Input.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/Bootstrap.h"

namespace {

// Distance on the ground plane; height is ignored, so a raised pivot does not make a place look
// farther away.
float Flat(glm::vec3 a, glm::vec3 b) { return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z)); }

}  // namespace

void AutoplayBot::SetErrand(bool gathering, bool selling) {
  errand_ = gathering ? (selling ? Errand::gatheringAndSelling : Errand::gathering)
                      : (selling ? Errand::selling : Errand::none);
}

// ---- deciding ------------------------------------------------------------------------------------

AutoplayBot::Goal AutoplayBot::NodeGoal(const BotView& view, ResourceType type) const {
  Goal goal;
  float best = std::numeric_limits<float>::max();
  for (const BotView::Node& node : view.nodes) {
    if (node.type != type) continue;
    const float d = Flat(node.at, view.me);
    if (d < best) best = d, goal.at = node.at, goal.valid = true;
  }
  if (!goal.valid) return goal;
  for (const glm::vec3& inReach : view.inReach)
    if (inReach == goal.at) goal.arrived = true;
  return goal;
}

AutoplayBot::Goal AutoplayBot::SupplyGoal(const BotView& view, const BotView::Bill& bill) {
  const float needWood = static_cast<float>(bill.price.wood) - bill.paidWood;
  const float needStone = static_cast<float>(bill.price.stone) - bill.paidStone;
  const float needMoney = static_cast<float>(bill.price.money) - bill.paidMoney;
  // Money is taken first: without it nothing else is paid, so it is earned before anything else.
  if (needMoney > 0 && view.money < 1) return MoneyGoal(view);
  const bool useful = (needWood > 0 && view.wood >= 1) || (needStone > 0 && view.stone >= 1);
  if (!useful) SetErrand(true, selling());
  if (gathering() && view.bagHasRoom) {
    if (view.wood < needWood)
      if (Goal g = NodeGoal(view, ResourceType::wood); g.valid) return g;
    if (view.stone < needStone)
      if (Goal g = NodeGoal(view, ResourceType::stone); g.valid) return g;
  }
  SetErrand(false, selling());
  return {};
}

AutoplayBot::Goal AutoplayBot::MoneyGoal(const BotView& view) {
  if (view.bagHasRoom && !selling()) {
    if (Goal g = NodeGoal(view, ResourceType::wood); g.valid) return g;
  }
  SetErrand(gathering(), view.bagCount >= 1);
  Goal goal;
  if (!view.trader) return goal;
  goal.at = *view.trader;
  goal.valid = true;
  goal.arrived = view.traderOpen;
  goal.press = view.sellAll;
  return goal;
}

AutoplayBot::Goal AutoplayBot::FireGoal(const BotView& view, size_t index) {
  Goal goal;
  if (index >= view.fires.size() || !view.fires[index]) return goal;
  const BotView::Fire& fire = *view.fires[index];
  if (fire.bill)
    if (Goal supply = SupplyGoal(view, *fire.bill); supply.valid) return supply;
  goal.at = fire.at;
  goal.valid = true;
  goal.arrived = fire.feeding;
  return goal;
}

AutoplayBot::Goal AutoplayBot::FurnishingGoal(const BotView& view) {
  Goal goal;
  if (view.step != TutorStep::upgradeHouse || !view.furnishingsPriced) return goal;
  const BotView::Furnishing* cheapest = nullptr;
  float price = std::numeric_limits<float>::max();
  for (const BotView::Furnishing& piece : view.furnishings) {
    if (piece.bought) return goal;  // the room already has one
    if (!piece.offered) continue;
    if (piece.price && *piece.price < price) price = *piece.price, cheapest = &piece;
  }
  if (!cheapest) return goal;
  if (view.money < price) return MoneyGoal(view);
  goal.at = cheapest->at;
  goal.valid = true;
  goal.arrived = view.panelShown && Flat(view.me, goal.at) < tuning_.furnishingReach;
  if (goal.arrived) goal.press = view.panelBuy;
  return goal;
}

AutoplayBot::Goal AutoplayBot::TargetGoal(const BotView& view, const BotView::Target& target) {
  using Kind = BotView::TargetKind;
  Goal goal;
  goal.at = target.at;
  goal.valid = true;
  switch (target.kind) {
    case Kind::node:
    case Kind::trader:
    case Kind::upgrader:
    case Kind::trash: goal.arrived = target.reached; return goal;
    case Kind::fire: return FireGoal(view, target.fire);
    case Kind::bed:
      // The bed costs money: a bag of wood sold at the trader first.
      if (target.price && view.money < *target.price) return MoneyGoal(view);
      goal.arrived = view.panelShown;
      if (goal.arrived) goal.press = view.panelBuy;
      return goal;
    case Kind::place: break;
  }
  if (target.houseBill)
    if (Goal supply = SupplyGoal(view, *target.houseBill); supply.valid) return supply;
  // The house's and the oven's feeding zones, a worker: close by is enough.
  goal.arrived = Flat(view.me, goal.at) < tuning_.arriveRadius;
  return goal;
}

AutoplayBot::Goal AutoplayBot::Decide(const BotView& view) {
  // What lies on the ground close by goes into the bag first.
  if (view.bagHasRoom) {
    Goal item;
    float best = tuning_.pickUpRadius;
    for (const glm::vec3& at : view.dropped) {
      const float d = Flat(at, view.me);
      if (d < best) best = d, item.at = at, item.valid = true;
    }
    if (item.valid) return item;
  }

  if (Goal furnishing = FurnishingGoal(view); furnishing.valid) return furnishing;
  if (view.target) return TargetGoal(view, *view.target);

  switch (view.step) {
    // No arrow points at the fourth fire: the bot knows where it stands, as a player who has
    // looked round the map does.
    case TutorStep::findFourthCampfire:
    case TutorStep::upgradeFourthCampfire: return FireGoal(view, 3);
    default:
      // The arrow is out while every preferred tree is down: the nearest other tree.
      return NodeGoal(view, ResourceType::wood);
  }
}

// ---- walking -------------------------------------------------------------------------------------

glm::vec3 AutoplayBot::Waypoint(const BotView& view, glm::vec3 goal) const {
  if (!view.house) return goal;
  const BotView::HouseWay& way = *view.house;
  const Transform& house = *way.house;
  auto inside = [&](glm::vec3 p) {
    const glm::vec3 local = house.InverseTransformPoint(p);
    return std::abs(local.x) < way.footprint.x && std::abs(local.z) < way.footprint.z;
  };
  const glm::vec3 door = house.TransformPoint(way.doorStep);
  const glm::vec3 hall = house.TransformPoint(way.hall);
  const bool meIn = inside(view.me), goalIn = inside(goal);
  if (meIn == goalIn) return goal;
  const glm::vec3 local = house.InverseTransformPoint(view.me);
  const bool inFrontOfDoor = local.z < way.doorway.z && std::abs(local.x) < tuning_.doorLane;
  if (goalIn) {
    if (inFrontOfDoor) return hall;
    // Beside or behind the house: round its front corner first.
    if (local.z > way.doorway.z) return house.TransformPoint(local.x > 0 ? way.cornerRight : way.cornerLeft);
    return door;
  }
  // From inside: to the hall, then out through the door.
  if (std::abs(local.x) > tuning_.hallLane) return hall;
  return door;
}

glm::vec3 AutoplayBot::NextCorner(Engine& engine, glm::vec3 me, glm::vec3 goal) const {
  // The last steps go straight: a goal inside a building's zone may lie off the mesh.
  if (Flat(me, goal) < tuning_.straightRadius) return goal;
  const NavPath path = engine.System<NavigationSystem>().CalculatePath(me, goal);
  if (!path.found) return goal;
  for (const glm::vec3& corner : path.corners)
    if (Flat(me, corner) > tuning_.cornerPassed) return corner;
  return goal;
}

void AutoplayBot::Walk(Engine& engine, const BotView& view, const Goal& goal) {
  const glm::vec3 me = view.me;
  const float gap = Flat(me, goal.at);
  if (finger_ != Finger::steering) checkGap_ = gap, checkTime_ = now_;
  // Walking but coming no closer: something is in the way; go round it for a moment, to the
  // other side each time.
  if (now_ - checkTime_ > tuning_.stuckCheck) {
    if (checkGap_ - gap < tuning_.stuckProgress && now_ > detourUntil_) {
      // Longer each time in a row, so that a long wall or a fence is walked round to its end.
      detourUntil_ = now_ + tuning_.detourStep * static_cast<float>(1 + detours_ % tuning_.detourCycle);
      detourSide_ = -detourSide_;
      ++detours_;
    } else if (checkGap_ - gap >= tuning_.stuckProgress && now_ > detourUntil_) {
      detours_ = 0;
    }
    checkGap_ = gap;
    checkTime_ = now_;
  }
  // At the place but nothing happens (a zone entered before it opened reports nothing): step
  // out and come back, so that its contact begins again.
  if (Flat(me, goal.at) < tuning_.nearRadius) {
    if (!nearSince_) nearSince_ = now_;
    if (now_ - *nearSince_ > tuning_.nearPatience) retreatUntil_ = now_ + tuning_.retreatTime, nearSince_.reset();
  } else {
    nearSince_.reset();
  }
  glm::vec3 direction = NextCorner(engine, me, Waypoint(view, goal.at)) - me;
  if (now_ < retreatUntil_) direction = -(goal.at - me);
  if (now_ < detourUntil_)
    direction = glm::vec3(-direction.z * detourSide_, 0, direction.x * detourSide_) + direction * tuning_.detourForward;
  Steer(engine, direction);
}

// ---- the finger ----------------------------------------------------------------------------------

void AutoplayBot::Steer(Engine& engine, glm::vec3 direction) {
  glm::vec2 flat(direction.x, direction.z);
  if (glm::length(flat) < 1e-4f) return;
  flat = glm::normalize(flat);
  Input& input = engine.System<Input>();
  const Screen& screen = engine.System<Screen>();
  const glm::vec2 touch{screen.width() * tuning_.touchX, screen.height() * tuning_.touchY};
  if (finger_ != Finger::steering) {
    input.InjectPointerDown(touch);
    finger_ = Finger::steering;
    return;
  }
  input.InjectPointerMove(touch + flat * (screen.width() * tuning_.dragFraction));
}

void AutoplayBot::Release(Engine& engine) {
  if (finger_ != Finger::steering) return;
  engine.System<Input>().InjectPointerUp();
  finger_ = Finger::up;
}

bool AutoplayBot::Tap(Engine& engine, Transform& button) {
  if (now_ - lastTap_ < tuning_.tapPause) return false;
  if (finger_ == Finger::steering) {
    Release(engine);
    return true;  // the lift gets a frame of its own
  }
  // The arrow may sit on a card: the press goes to the card's own button.
  GameObject* face = &button.gameObject();
  if (!face->GetComponent<Button>())
    if (Button* inner = face->GetComponentInChildren<Button>()) face = &inner->gameObject();
  const auto corners = RectTransform::Of(*face).GetWorldCorners();
  tapAt_ = (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
  engine.System<Input>().InjectPointerDown(tapAt_);
  finger_ = Finger::tapping;
  lastTap_ = now_;
  return true;
}

void AutoplayBot::BeforeFrame(Engine& engine) {
  if (finger_ == Finger::tapping) {
    engine.System<Input>().InjectPointerUp(tapAt_);
    finger_ = Finger::up;
    return;
  }
  Tarvel::Bootstrap* boot = Tarvel::Bootstrap::Instance();
  if (!boot || !boot->gameStarted() || !boot->GameData() || !boot->PlayerData()) return;
  Act(engine, Look(engine, *boot));
}

void AutoplayBot::ForgetMoments() {
  lastTap_ = -std::numeric_limits<float>::infinity();
  checkGap_ = checkTime_ = detourUntil_ = retreatUntil_ = 0;
  detours_ = 0;
  nearSince_.reset();
}

void AutoplayBot::Act(Engine& engine, const BotView& view) {
  const float now = engine.time().timeSinceLevelLoad();
  if (now < now_) ForgetMoments();
  now_ = now;
  if (view.step == TutorStep::end) finished_ = true;
  if (view.playing && view.settlementsWon > 0 && view.fires.size() > 1 && view.fires[1] && view.fires[1]->level > 0)
    playedThrough_ = true;
  if (playedThrough_) {
    Release(engine);
    return;
  }
  // The win panel and the away panel each ask for their one button.
  if (view.finishNext || view.awayCollect) {
    Tap(engine, (view.finishNext ? view.finishNext : view.awayCollect)->transform());
    return;
  }
  if (!view.character) return;

  // A button the tutorial points at.
  if (view.arrowButton) {
    Tap(engine, *view.arrowButton);
    return;
  }
  const Goal goal = Decide(view);
  if (goal.arrived && goal.press && goal.press->gameObject().activeInHierarchy()) {
    Tap(engine, goal.press->transform());
    return;
  }
  if (!goal.valid || goal.arrived) {
    Release(engine);
    checkTime_ = now_;
    return;
  }
  // A panel left open covers the joystick: close it before walking on, as a player would.
  if (view.panelExit) {
    Tap(engine, view.panelExit->transform());
    return;
  }
  Walk(engine, view, goal);
}
