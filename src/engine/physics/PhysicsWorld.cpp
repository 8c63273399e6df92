// The physics step: keep the Bullet mirror in step with the colliders, find the touching pairs,
// and raise the enter/exit callbacks of what changed since the last step.
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>
#include <iterator>

#include "engine/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Narrowphase.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace {
btDefaultCollisionConstructionInfo SmallPools() {
  // Contacts are found by our own narrowphase, so Bullet's manifold and algorithm pools stay
  // unused; the defaults would reserve megabytes per engine.
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 16;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 16;
  return info;
}

uint32_t LowId(uint64_t key) { return static_cast<uint32_t>(key >> 32); }
uint32_t HighId(uint64_t key) { return static_cast<uint32_t>(key); }
}  // namespace

bool ReportFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
  const PhysicsBody* a = BodyOf(proxy0);
  const PhysicsBody* b = BodyOf(proxy1);
  if (a->owner == b->owner) return false;
  return a->trigger || b->trigger || a->moving || b->moving;
}

// ---- the Bullet mirror -----------------------------------------------------------------------

PhysicsWorld::Impl::Impl(uint64_t& solidsVersion)
    : configuration(SmallPools()),
      dispatcher(&configuration),
      world(&dispatcher, &broadphase, &configuration),
      solidsVersion(solidsVersion) {
  world.getPairCache()->setOverlapFilterCallback(&filter);
  // Pairs are needed once per step: collide the moved leaves in one pass there instead of at
  // every move.
  broadphase.m_deferedcollide = true;
}

PhysicsWorld::Impl::~Impl() {
  for (SyncSlot& slot : slots) RemoveFromWorld(*slot.body);
}

void PhysicsWorld::Impl::Sync() {
  const size_t count = slots.size();
  for (size_t i = 0; i < count; ++i) {
    // Most colliders are static and unchanged: the cost is fetching them, so fetch ahead.
    constexpr size_t kAhead = 8;
    if (i + kAhead < count) {
      __builtin_prefetch(slots[i + kAhead].collider);
      __builtin_prefetch(slots[i + kAhead].transform);
    }
    Refresh(slots[i]);
  }
}

void PhysicsWorld::Impl::Refresh(SyncSlot& slot) {
  const Collider& c = *slot.collider;
  const uint64_t version = slot.transform->worldVersion();
  const ColliderGeometry geometry = c.Geometry();
  const bool trigger = c.reportsAsTrigger();
  const bool moving = c.isMovingBody();
  const float offset = moving ? c.contactOffset() : 0.0f;
  const bool kindChanged = slot.synced && (trigger != slot.trigger || moving != slot.moving);
  if (slot.synced && !kindChanged && version == slot.version && geometry == slot.geometry &&
      offset == slot.contactOffset)
    return;

  // A static solid appeared, moved, changed or stopped being one.
  if (IsStaticSolid(slot) || (!trigger && !moving)) ++solidsVersion;

  PhysicsBody& body = *slot.body;
  if (kindChanged) {
    // What the collider is has changed: its contacts restart, as if it were switched off and on,
    // and the broadphase pairs it anew under the new kind.
    DropContacts(body.id);
    RemoveFromWorld(body);
  }
  slot.synced = true;
  slot.version = version;
  slot.geometry = geometry;
  slot.trigger = body.trigger = trigger;
  slot.moving = body.moving = moving;
  slot.contactOffset = body.contactOffset = offset;

  WorldShape shape = PlaceShape(geometry, *slot.transform);
  if (shape.empty) {
    // Out of the Bullet world; its contacts end normally at the next step.
    RemoveFromWorld(body);
    body.shape = shape;
    return;
  }
  if (!body.bulletShape || !shape.SameSize(body.shape)) {
    std::unique_ptr<btConvexShape> bullet = MakeBulletShape(shape);
    body.object.setCollisionShape(bullet.get());
    body.bulletShape = std::move(bullet);
  }
  body.shape = shape;
  body.object.setWorldTransform(BulletTransform(shape));
  if (!body.inWorld) {
    AddToWorld(body);
  } else {
    btVector3 lo, hi;
    ShapeBounds(shape, offset, lo, hi);
    broadphase.setAabb(body.object.getBroadphaseHandle(), lo, hi, &dispatcher);
  }
}

void PhysicsWorld::Impl::AddToWorld(PhysicsBody& body) {
  if (body.inWorld) return;
  int flags = body.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
  flags |= body.moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  body.object.setCollisionFlags(flags);
  int group = body.moving || body.trigger ? btBroadphaseProxy::DefaultFilter : btBroadphaseProxy::StaticFilter;
  world.addCollisionObject(&body.object, group, btBroadphaseProxy::AllFilter);
  btVector3 lo, hi;
  ShapeBounds(body.shape, body.contactOffset, lo, hi);
  broadphase.setAabb(body.object.getBroadphaseHandle(), lo, hi, &dispatcher);
  body.inWorld = true;
}

void PhysicsWorld::Impl::RemoveFromWorld(PhysicsBody& body) {
  if (!body.inWorld) return;
  world.removeCollisionObject(&body.object);
  body.inWorld = false;
}

void PhysicsWorld::Impl::DropContacts(uint32_t id) {
  std::erase_if(contacts, [id](const Contact& c) { return LowId(c.key) == id || HighId(c.key) == id; });
}

bool PhysicsWorld::Impl::Touching(uint64_t key) const {
  auto it = std::lower_bound(contacts.begin(), contacts.end(), Contact{key, false});
  return it != contacts.end() && it->key == key;
}

void PhysicsWorld::Impl::FindContacts(std::vector<Contact>& out) {
  out.clear();
  btBroadphasePairArray& pairs = world.getPairCache()->getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) {
    const btBroadphasePair& pair = pairs[i];
    const btBroadphaseProxy* p0 = pair.m_pProxy0;
    const btBroadphaseProxy* p1 = pair.m_pProxy1;
    // The broadphase forgets pairs lazily: test the current bounds first.
    if (!TestAabbAgainstAabb2(p0->m_aabbMin, p0->m_aabbMax, p1->m_aabbMin, p1->m_aabbMax)) continue;
    PhysicsBody* a = BodyOf(p0);
    PhysicsBody* b = BodyOf(p1);
    if (a->id > b->id) std::swap(a, b);
    const bool trigger = a->trigger || b->trigger;
    // Triggers need a real overlap; a moving body touches a solid within its skin.
    const float reach = trigger ? 0.0f : std::max(a->contactOffset, b->contactOffset);
    if (Gap(a->shape, a->bulletShape.get(), b->shape, b->bulletShape.get()).distance <= reach)
      out.push_back({Key(a->id, b->id), trigger, a, b});
  }
  std::sort(out.begin(), out.end());
}

// ---- the system ------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>(solidsVersion_)) {}

PhysicsWorld::~PhysicsWorld() {
  for (SyncSlot& slot : impl_->slots) {
    slot.body->collider->world_ = nullptr;
    slot.body->collider->body_ = nullptr;
  }
}

void PhysicsWorld::Register(Collider& collider) {
  assert(!collider.world_ && "a collider registers once per enable");
  Impl& m = *impl_;
  if (collider.id_ == 0) {
    assert(m.nextId < UINT32_MAX && "collider ids exhausted");
    collider.id_ = m.nextId++;
  }
  SyncSlot& slot = m.slots.emplace_back();
  slot.collider = &collider;
  slot.transform = &collider.transform();
  slot.body = std::make_unique<PhysicsBody>();
  PhysicsBody& body = *slot.body;
  body.collider = &collider;
  body.transform = &collider.transform();
  body.owner = &collider.gameObject();
  body.id = collider.id_;
  body.index = m.slots.size() - 1;
  body.object.setUserPointer(&body);
  collider.world_ = this;
  collider.body_ = &body;
  m.Refresh(slot);
}

void PhysicsWorld::Unregister(Collider& collider) {
  if (collider.world_ != this) return;
  Impl& m = *impl_;
  PhysicsBody* body = collider.body_;
  if (IsStaticSolid(m.slots[body->index])) ++solidsVersion_;
  m.RemoveFromWorld(*body);
  m.DropContacts(body->id);
  size_t index = body->index;
  std::swap(m.slots[index], m.slots.back());
  m.slots[index].body->index = index;
  m.slots.pop_back();
  collider.world_ = nullptr;
  collider.body_ = nullptr;
}

std::vector<StaticSolid> PhysicsWorld::StaticSolids() {
  Impl& m = *impl_;
  m.Sync();
  std::vector<const SyncSlot*> solids;
  for (const SyncSlot& slot : m.slots)
    if (IsStaticSolid(slot) && !slot.body->shape.empty) solids.push_back(&slot);
  std::sort(solids.begin(), solids.end(), [](const SyncSlot* x, const SyncSlot* y) { return x->body->id < y->body->id; });
  std::vector<StaticSolid> out;
  out.reserve(solids.size());
  for (const SyncSlot* slot : solids) {
    const WorldShape& s = slot->body->shape;
    out.push_back({slot->body->id, s.kind, s.center, s.rotation, s.halfExtents, s.radius, s.a, s.b});
  }
  return out;
}

void PhysicsWorld::FixedStep(float /*dt*/) {
  Impl& m = *impl_;
  m.Sync();
  m.broadphase.calculateOverlappingPairs(&m.dispatcher);
  m.FindContacts(m.found);

  m.ended.clear();
  m.began.clear();
  std::set_difference(m.contacts.begin(), m.contacts.end(), m.found.begin(), m.found.end(),
                      std::back_inserter(m.ended));
  std::set_difference(m.found.begin(), m.found.end(), m.contacts.begin(), m.contacts.end(),
                      std::back_inserter(m.began));
  m.contacts.swap(m.found);
  if (m.ended.empty() && m.began.empty()) return;

  // Collected before any callback runs, as callbacks may change the world. Exits first, then
  // enters; each in key order, that is by the colliders' registration order.
  std::vector<ContactEvent> events;
  events.reserve(m.ended.size() + m.began.size());
  for (const Contact& c : m.ended)
    events.push_back({Ref<Collider>(c.a->collider), Ref<Collider>(c.b->collider), c.key, c.trigger, false});
  for (const Contact& c : m.began)
    events.push_back({Ref<Collider>(c.a->collider), Ref<Collider>(c.b->collider), c.key, c.trigger, true});
  Dispatch(events);
}

void PhysicsWorld::Dispatch(const std::vector<ContactEvent>& events) {
  for (const ContactEvent& e : events) {
    Collider* a = e.a.get();
    Collider* b = e.b.get();
    // Destroyed, disabled or deactivated by an earlier callback: the contact ended silently.
    if (!a || !b || a->world_ != this || b->world_ != this) continue;
    // Switched off and on again by an earlier callback: the next step raises its enter anew.
    if (e.enter && !impl_->Touching(e.key)) continue;
    void (Component::*callback)(Collider&) =
        e.trigger ? (e.enter ? &Component::OnTriggerEnter : &Component::OnTriggerExit)
                  : (e.enter ? &Component::OnCollisionEnter : &Component::OnCollisionExit);
    Deliver(*a, *b, callback);
    Deliver(*b, *a, callback);
  }
}

void PhysicsWorld::Deliver(Collider& self, Collider& other, void (Component::*callback)(Collider&)) {
  // NOTE: a callback may add components (the list may grow and move) or destroy them; their
  // memory lasts until the end of the frame, so the pointers stay valid for this step.
  std::vector<Component*> receivers;
  receivers.reserve(self.gameObject().components().size());
  for (const auto& c : self.gameObject().components()) receivers.push_back(c.get());
  for (Component* c : receivers) {
    if (self.world_ != this || other.world_ != this) return;  // the contact ended meanwhile
    if (!c->alive()) continue;
    (c->*callback)(other);
  }
}
