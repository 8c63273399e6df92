// Injection of the shared objects into the systems' fields by type.
#include "framework/InjectionsInstaller.h"

#include "engine/Log.h"
#include "engine/Reflection.h"
#include "framework/Bootstrap.h"

namespace Tarvel {

void InjectionsInstaller::Process() {
  Bootstrap* bootstrap = Bootstrap::Instance();
  if (!bootstrap) {
    Log::Error("InjectionsInstaller on '{}': there is no Bootstrap in the scene", gameObject().name);
    return;
  }
  // Process only subscribes; the injection itself waits for the event, because later installers
  // may still add to itemsToInject.
  bootstrap->GamePreStartEvent.AddListener(*this, [this] { Inject(); });
}

void InjectionsInstaller::Inject() {
  Bootstrap* bootstrap = Bootstrap::Instance();
  if (!bootstrap) return;
  std::vector<GameSystem*> systems;
  // Null systems are dropped here because the static Process dereferences each one unchecked.
  for (const auto& [type, system] : bootstrap->systems)
    if (system) systems.push_back(system.get());
  // A copy, so the additional objects don't end up in the Bootstrap's own list. They are appended
  // last and so win: with items {a, b} and additional {c}, a field that accepts both b and c ends
  // up holding c.
  std::vector<Object*> injections = bootstrap->itemsToInject;
  injections.insert(injections.end(), additionalInjections.begin(), additionalInjections.end());
  Inject(systems, injections);
}

void InjectionsInstaller::Inject(const std::vector<GameSystem*>& systems,
                                 const std::vector<Object*>& injections) {
  if (injections.empty()) return;
  Process(systems, injections);
}

void InjectionsInstaller::Process(const std::vector<GameSystem*>& systems,
                                  const std::vector<Object*>& injections) {
  for (GameSystem* system : systems) {
    for (const FieldSlot& field : CollectFields(*system)) {
      // Only single object references are offered the injections; one that nothing fits keeps the
      // value it had.
      if (field.type->kind != FieldKind::Object) continue;
      for (Object* injection : injections) {
        // A null entry (an empty slot of additionalInjections) fits every reference: skip it.
        if (injection && field.type->accepts(injection)) field.type->setObject(field.value, injection);
      }
    }
  }
}

void InjectionsInstaller::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("additionalInjections", additionalInjections);
}

}  // namespace Tarvel
