// UIManager: the scene's screen registry. At start-up it collects every UIScreen, registers
// those of derived classes by class (for OpenScreen/CloseScreen/GetUIScreen and for injection
// into systems), closes them all, and from then on closes every screen when a state is left and
// opens the screens bound to a state when it is entered.
//
// It starts at the default execution order, before the Bootstrap (500): its screens are in the
// list to inject and its state handlers are subscribed before the launch states are entered.
//
// NOTE: the registry is static, as game code opens screens by class from anywhere; each scene's
// manager rebuilds it at its start-up. It holds Refs, so a screen of an unloaded scene reads empty.
#pragma once

#include <map>
#include <typeindex>
#include <vector>

#include "engine/Component.h"
#include "engine/Log.h"
#include "framework/GameStateID.h"
#include "framework/TypeNames.h"
#include "framework/UIScreen.h"

namespace Tarvel {

class UIManager : public Component {
 public:
  static inline std::map<std::type_index, Ref<UIScreen>> uiScreensByType;
  static inline std::vector<Ref<UIScreen>> uiScreens;

  void Start() override;

  // An unregistered class does nothing.
  static void OpenScreen(std::type_index type);
  static void CloseScreen(std::type_index type);
  template <class T>
  static void OpenScreen() {
    OpenScreen(std::type_index(typeid(T)));
  }
  template <class T>
  static void CloseScreen() {
    CloseScreen(std::type_index(typeid(T)));
  }
  // The screen registered under class T; an unregistered class is an error (logged) and null.
  template <class T>
  static T* GetUIScreen();

  static void CloseAllScreens();
  static void TryOpenScreenWithState(GameStateID id);

 private:
  static UIScreen* Registered(std::type_index type);
};

template <class T>
T* UIManager::GetUIScreen() {
  UIScreen* screen = Registered(std::type_index(typeid(T)));
  if (!screen) {
    Log::Error("UIManager: no screen of class {} is registered; add one to the scene",
               ShortTypeName(typeid(T)));
    return nullptr;
  }
  return static_cast<T*>(screen);
}

}  // namespace Tarvel
