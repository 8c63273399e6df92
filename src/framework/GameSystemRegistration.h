// Registering a game system class: it becomes a component type of the content loader, and the
// framework records which of the nine callbacks the class overrides and which systems it must
// come after. The game states read the first record to build their per-callback arrays, so a
// system costs nothing for a callback it does not implement; the state installer checks every
// state's list against the second. Register every concrete system class once, next to the
// other types:
//
//   RegisterGameSystem<CameraSystem>(registry, "CameraSystem");
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/TypeRegistry.h"
#include "framework/GameSystem.h"
#include "framework/GameSystemOrder.h"

namespace Tarvel {

// One bit per callback of IGameSystem.
enum SystemCallback : uint16_t {
  kOnGameStart = 1 << 0,
  kOnStateEnter = 1 << 1,
  kOnInit = 1 << 2,
  kOnUpdate = 1 << 3,
  kOnLateUpdate = 1 << 4,
  kOnFixedUpdate = 1 << 5,
  kOnCustomTick = 1 << 6,
  kOnStateExit = 1 << 7,
  kOnGameEnd = 1 << 8,
  kAllSystemCallbacks = (1 << 9) - 1,
};
using SystemCallbacks = uint16_t;

// The callbacks class T implements: those that T or a base between it and GameSystem
// overrides. A class implementing IGameSystem without GameSystem implements all nine.
template <class T>
constexpr SystemCallbacks CallbacksOf() {
  static_assert(std::is_base_of_v<IGameSystem, T>, "a game system implements IGameSystem");
  if constexpr (!std::is_base_of_v<GameSystem, T>) {
    return kAllSystemCallbacks;
  } else {
    using Base = void (GameSystem::*)();
    SystemCallbacks c = 0;
    if constexpr (!std::is_same_v<decltype(&T::OnGameStart), Base>) c |= kOnGameStart;
    if constexpr (!std::is_same_v<decltype(&T::OnStateEnter), Base>) c |= kOnStateEnter;
    if constexpr (!std::is_same_v<decltype(&T::OnInit), Base>) c |= kOnInit;
    if constexpr (!std::is_same_v<decltype(&T::OnUpdate), Base>) c |= kOnUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnLateUpdate), Base>) c |= kOnLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnFixedUpdate), Base>) c |= kOnFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnCustomTick), Base>) c |= kOnCustomTick;
    if constexpr (!std::is_same_v<decltype(&T::OnStateExit), Base>) c |= kOnStateExit;
    if constexpr (!std::is_same_v<decltype(&T::OnGameEnd), Base>) c |= kOnGameEnd;
    return c;
  }
}

// Records the callbacks of a system class (registering twice is harmless).
void RecordSystemCallbacks(std::type_index type, SystemCallbacks callbacks);
// The recorded callbacks of a concrete system class; empty when it was never registered.
std::optional<SystemCallbacks> RecordedSystemCallbacks(std::type_index type);

// The keys of the classes T declares it comes after (its `ComesAfter`, a Tarvel::After<...>).
template <class T>
std::vector<SystemClassKey> ComesAfterOf() {
  if constexpr (requires { typename T::ComesAfter; }) {
    static_assert(!T::ComesAfter::template Names<T>, "a system cannot come after itself");
    return T::ComesAfter::Keys();
  } else {
    return {};
  }
}

template <class T>
void RegisterGameSystem(TypeRegistry& registry, std::string name) {
  static_assert(std::is_base_of_v<Component, T>, "a game system is a component");
  registry.AddComponentType<T>(std::move(name));
  RecordSystemCallbacks(std::type_index(typeid(T)), CallbacksOf<T>());
  RecordSystemOrder(std::type_index(typeid(T)), SystemClassKeyOf<T>(), ComesAfterOf<T>());
}

}  // namespace Tarvel
