// The order a game system needs among the systems of its state. A class that must come after
// others names them in its header; the GameStateInstaller checks every state's list against
// that when it builds the states, and a wrong list stops the start-up with the fix.
//
//   class FinalizeLoading;
//   class ResourcesSystem : public Tarvel::GameSystem {
//    public:
//     using ComesAfter = Tarvel::After<FinalizeLoading>;
//
// A declaration of the named classes is enough. A relation binds two systems only when both are
// in one state's list (its shared states included); it is inherited by derived classes.
#pragma once

#include <cstddef>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace Tarvel {

class IGameSystem;

// One address per class, also for a class that is only declared: lets a header name the
// systems it follows without including them.
using SystemClassKey = const void*;
template <class T>
struct SystemClass {
  static constexpr char key = 0;
};
template <class T>
constexpr SystemClassKey SystemClassKeyOf() {
  return &SystemClass<T>::key;
}

// The systems a class must come after, in any order.
template <class... Systems>
struct After {
  template <class T>
  static constexpr bool Names = (std::is_same_v<T, Systems> || ...);
  static std::vector<SystemClassKey> Keys() { return {SystemClassKeyOf<Systems>()...}; }
};

// Registration records each system class's key and the keys of the classes it comes after.
void RecordSystemOrder(std::type_index type, SystemClassKey key, std::vector<SystemClassKey> comesAfter);

// Two entries of a list in the wrong order: the system at `early` must come after the one at
// `later`, which is listed below it.
struct SystemOrderFault {
  size_t early = 0;
  size_t later = 0;
  bool operator==(const SystemOrderFault&) const = default;
};

// The faults of a list in the order the systems' OnInit would run: for each entry and each
// class it must come after, the first entry of that class below it. Classes that were never
// registered carry no relation.
std::vector<SystemOrderFault> FindSystemOrderFaults(const std::vector<IGameSystem*>& systems);

}  // namespace Tarvel
