// The screen registry and its binding to the Bootstrap's state events.
#include "framework/UIManager.h"

#include "engine/Engine.h"
#include "framework/Bootstrap.h"

namespace Tarvel {

void UIManager::Start() {
  // Both lists are static, so what an earlier scene's manager left in them must go first.
  uiScreens.clear();
  uiScreensByType.clear();
  for (UIScreen* screen : engine().scene().FindObjectsOfType<UIScreen>()) uiScreens.emplace_back(screen);

  Bootstrap* bootstrap = Bootstrap::Instance();
  // The base class itself is shown and hidden with states, but is not reachable by class.
  std::vector<UIScreen*> registered;  // in scene order
  for (const Ref<UIScreen>& screen : uiScreens) {
    // Takes the class of the screen object itself, not of the Ref, so each derived screen gets an
    // entry of its own.
    std::type_index type(typeid(*screen));
    if (type == std::type_index(typeid(UIScreen))) continue;
    auto known = uiScreensByType.find(type);
    if (known != uiScreensByType.end()) {
      std::string message = fmt::format(
          "UIManager: two active screens of class {}, on '{}' and '{}'; keep one",
          ShortTypeName(typeid(*screen)), known->second->gameObject().name, screen->gameObject().name);
      // With two screens of one class, no class stays reachable, not even those registered before
      // the clash. Start ends here, before any screen is injected, subscribed or bound to states;
      // uiScreens keeps its entries.
      uiScreensByType.clear();
      if (bootstrap) bootstrap->ReportSetupError(message);
      else Log::Error("{}", message);
      return;
    }
    uiScreensByType.emplace(type, screen);
    registered.push_back(screen.get());
  }

  if (!bootstrap)
    Log::Error(
        "UIManager on '{}': there is no Bootstrap in the scene; screens are neither injected nor "
        "bound to states",
        gameObject().name);
  // A second pass, so that a duplicate found above leaves no screen half set up. It walks the
  // vector because the map is ordered by type, not by place in the scene.
  for (UIScreen* screen : registered) {
    if (bootstrap) bootstrap->itemsToInject.push_back(screen);
    screen->Subscribe();
  }
  if (bootstrap) {
    bootstrap->StateEnterEvent.AddListener(*this, [](GameStateID id) { TryOpenScreenWithState(id); });
    // Leaving a state closes every screen, whichever state it was; the enter handler then opens
    // those bound to the new one.
    bootstrap->StateExitEvent.AddListener(*this, [](GameStateID) { CloseAllScreens(); });
  }
  // Closes the base-class screens too, as uiScreens holds them all.
  CloseAllScreens();
}

UIScreen* UIManager::Registered(std::type_index type) {
  // Null for a class with no entry, and also when the entry's Ref has gone empty.
  auto it = uiScreensByType.find(type);
  return it == uiScreensByType.end() ? nullptr : it->second.get();
}

void UIManager::OpenScreen(std::type_index type) {
  if (UIScreen* screen = Registered(type)) screen->Open();
}

void UIManager::CloseScreen(std::type_index type) {
  if (UIScreen* screen = Registered(type)) screen->Close();
}

void UIManager::CloseAllScreens() {
  for (const Ref<UIScreen>& screen : uiScreens)
    if (screen) screen->CloseQuietly();
}

void UIManager::TryOpenScreenWithState(GameStateID id) {
  for (const Ref<UIScreen>& screen : uiScreens)
    if (screen) screen->TryOpenWithState(id);
}

}  // namespace Tarvel
