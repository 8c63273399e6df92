// The recorded "comes after" relations of the system classes and the check of one list.
#include "framework/GameSystemOrder.h"

#include <algorithm>
#include <unordered_map>

#include "framework/IGameSystem.h"

namespace Tarvel {

namespace {

struct RecordedOrder {
  SystemClassKey key = nullptr;
  std::vector<SystemClassKey> comesAfter;
};

// NOTE: like the table of callbacks beside it, a process-wide table of compile-time facts:
// filled at registration, read when states are built.
std::unordered_map<std::type_index, RecordedOrder>& Recorded() {
  static std::unordered_map<std::type_index, RecordedOrder> recorded;
  return recorded;
}

const RecordedOrder* Find(const IGameSystem* system) {
  if (!system) return nullptr;
  auto it = Recorded().find(std::type_index(typeid(*system)));
  return it == Recorded().end() ? nullptr : &it->second;
}

}  // namespace

void RecordSystemOrder(std::type_index type, SystemClassKey key, std::vector<SystemClassKey> comesAfter) {
  Recorded()[type] = RecordedOrder{key, std::move(comesAfter)};
}

std::vector<SystemOrderFault> FindSystemOrderFaults(const std::vector<IGameSystem*>& systems) {
  std::vector<const RecordedOrder*> orders;
  orders.reserve(systems.size());
  for (const IGameSystem* system : systems) orders.push_back(Find(system));

  std::vector<SystemOrderFault> faults;
  for (size_t early = 0; early < systems.size(); ++early) {
    if (!orders[early]) continue;
    for (SystemClassKey before : orders[early]->comesAfter) {
      auto below = std::find_if(orders.begin() + static_cast<std::ptrdiff_t>(early) + 1, orders.end(),
                                [before](const RecordedOrder* o) { return o && o->key == before; });
      if (below != orders.end()) faults.push_back({early, static_cast<size_t>(below - orders.begin())});
    }
  }
  return faults;
}

}  // namespace Tarvel
