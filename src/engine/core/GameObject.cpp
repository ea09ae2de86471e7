/*
 * Keeps the tree of game objects and runs component hooks as parts of it are shown, hidden or
 * destroyed. A parent owns its children and an object its components through unique_ptr; roots are
 * handed to World. activeInHierarchy_ caches whether the object and its ancestors are on:
 * RecomputeActive compares it with the wanted state and calls Activate or Deactivate, which walk
 * down the subtree. Hooks may change or free the tree, so these walks use Ref snapshots and an
 * ObjectLife record taken beforehand. Detached trees stay asleep until their template has finished
 * building them.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

namespace {
// Empty parts are dropped: "/UI//Panel/" gives "UI" and "Panel", and "/" gives nothing.
std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::string cur;
    for (char c : path) {
        if (c == '/') {
            if (!cur.empty()) parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) parts.push_back(cur);
    return parts;
}
}  // namespace

// The transform is made here and put first in components_, so each object has one from the start
// and the destructor, which frees from the back, frees it last. transform_ is only a borrowed
// pointer to that slot.
GameObject::GameObject(std::string name, World* world, bool detached)
    : name_(std::move(name)), detached_(detached), world_(world) {
    if (world_) world_->NoteFindableChange();
    auto t = std::make_unique<Transform>();
    t->gameObject_ = this;
    transform_ = t.get();
    components_.push_back(std::move(t));
}

// Builds the tree detached, so that ParentActive answers false and neither Awake nor OnEnable runs
// while the builder adds children and components. The finished tree is then placed and posed, and
// RecomputeActive wakes it in one go, so the hooks see the whole tree at its final pose. Null
// comes back when a hook destroyed the new object.
GameObject* GameObject::Build(const Template* t, GameObject* parent, const Vector3* position, const Quaternion* rotation) {
    World& w = parent ? parent->world() : World::Current();
    auto root = std::unique_ptr<GameObject>(new GameObject(t->name(), &w, true));
    GameObject* raw = root.get();
    World::Guard(nullptr, t->path().c_str(), [&] { t->builder()(*raw); });
    std::vector<GameObject*> all;
    raw->CollectForDestroy(all);
    // Create copies the flag from parent to child, so it has to be cleared on the whole subtree; a
    // child still marked would count as having an inactive parent.
    for (auto* g : all) g->detached_ = false;
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(root));
        parent->transform_->OnChildrenChanged();
        raw->transform_->MarkChanged();
    } else {
        w.AddRoot(std::move(root));
    }
    if (position) raw->transform()->SetPosition(*position);
    if (rotation) raw->transform()->SetRotation(*rotation);
    raw->RecomputeActive();
    return IsAlive(raw) ? raw : nullptr;
}

// A child made under a detached parent is detached too and stays asleep until Build releases the
// tree. Otherwise the object becomes active at once if its parent is.
GameObject* GameObject::Create(const std::string& name, GameObject* parent) {
    World& w = parent ? parent->world() : World::Current();
    auto obj = std::unique_ptr<GameObject>(new GameObject(name, &w, parent ? parent->detached_ : false));
    GameObject* raw = obj.get();
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(obj));
        parent->transform_->OnChildrenChanged();
    } else {
        w.AddRoot(std::move(obj));
    }
    raw->RecomputeActive();
    return raw;
}

GameObject::~GameObject() {
    // Children and components go with the object; their handles read null from here on. They
    // are taken out of the lists before they are freed, last first, so that code run while the
    // tree is freed never meets a half-freed sibling or component.
    MarkDead();
    auto children = std::move(children_);
    children_.clear();
    // A child being freed must not reach up into this half-freed object.
    for (auto& c : children) c->parent_ = nullptr;
    while (!children.empty()) children.pop_back();
    auto components = std::move(components_);
    components_.clear();
    while (!components.empty()) components.pop_back();  // the transform, first, goes last
}

// Joins the names from the root down, as in "Canvas/Panel/Button". Names need not be unique, so
// two siblings can share a path.
std::string GameObject::Path() const {
    return parent_ ? parent_->Path() + "/" + name_ : name_;
}

GameObject* GameObject::GetChild(int i) const {
    if (i < 0 || i >= int(children_.size())) return nullptr;
    return children_[size_t(i)].get();
}

void GameObject::SetName(std::string n) {
    name_ = std::move(n);
    // A new name may be one that Find has noted as missing.
    if (world_) world_->NoteFindableChange();
}

// A root counts as having an active parent. Detached comes first, so a tree under construction
// stays inactive whatever its own flags say.
bool GameObject::ParentActive() const {
    if (detached_) return false;
    return parent_ ? parent_->activeInHierarchy_ : true;
}

// The object's own flag is kept even under a hidden parent. Hooks then wait until the parent is
// shown, because RecomputeActive finds no change.
void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    RecomputeActive();
}

// Acts only when the answer flips, so repeated calls run no hooks twice. Descendants are not
// visited here; Activate and Deactivate pass the change down.
void GameObject::RecomputeActive() {
    bool should = activeSelf_ && ParentActive() && IsAlive(this);
    if (should == activeInHierarchy_) return;
    if (should) Activate();
    else Deactivate();
}

// live_ is set before OnEnable, so a hook that disables its own component finds it live and gets a
// matching OnDisable. Start is queued only if it has neither run nor is already waiting, so hiding
// and showing again does not repeat it.
void GameObject::RunEnable(Component* c) {
    c->live_ = true;
    world_->RegisterLive(c);
    if (!c->started_ && !c->inStartQueue_) world_->QueueStart(c);
    World::Guard(c, "OnEnable", [c] { c->OnEnable(); });
}

void GameObject::RunDisable(Component* c) {
    // Cleared before the hook, so that a nested disable does not run OnDisable again.
    c->live_ = false;
    world_->UnregisterLive(c);
    World::Guard(c, "OnDisable", [c] { c->OnDisable(); });
}

namespace {
// Hooks may add, remove or reorder components and children while a walk runs: walks go over a
// snapshot of handles and skip what has left the object since.
std::vector<Ref<Component>> Snapshot(const std::vector<std::unique_ptr<Component>>& v) {
    std::vector<Ref<Component>> out;
    out.reserve(v.size());
    for (auto& c : v) out.emplace_back(c.get());
    return out;
}
std::vector<Ref<GameObject>> Snapshot(const std::vector<std::unique_ptr<GameObject>>& v) {
    std::vector<Ref<GameObject>> out;
    out.reserve(v.size());
    for (auto& g : v) out.emplace_back(g.get());
    return out;
}
}  // namespace

// Goes through this object's components first and its children after them. Each component gets
// Awake and then OnEnable before the next one's turn, so a later component may not be awake yet
// when an earlier one is enabled. Awake runs once and also for disabled components; OnEnable needs
// the enabled flag.
void GameObject::Activate() {
    activeInHierarchy_ = true;
    if (world_) world_->NoteFindableChange();
    // Hooks may hide this object, add components or re-parent children: re-check after each.
    // A hook that switches scenes frees the object itself.
    std::shared_ptr<ObjectLife> self = Life();
    for (auto& ref : Snapshot(components_)) {
        // The life record must be tested first: once the object is freed, reading
        // activeInHierarchy_ would touch dead memory.
        if (!self->object || !activeInHierarchy_) return;
        Component* c = ref.get();
        if (!c || c->gameObject_ != this || c->IsDestroying()) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            World::Guard(c, "Awake", [c] { c->Awake(); });
            if (!self->object || !activeInHierarchy_) return;
            // Awake may have destroyed its own component, and the handle then reads null.
            if (!ref) continue;
        }
        if (c->enabled_ && !c->live_) RunEnable(c);
    }
    if (!self->object) return;
    for (auto& ref : Snapshot(children_)) {
        if (!self->object || !activeInHierarchy_) return;
        GameObject* ch = ref.get();
        if (!ch || ch->parent_ != this) continue;
        // A child switched off by its own flag stays hidden with its whole subtree. One that a
        // hook has already activated is skipped.
        if (ch->activeSelf_ && !ch->activeInHierarchy_) ch->Activate();
    }
}

// The flag drops before the hooks run, so they see this object as hidden, while its children are
// still active until their turn below. enabled_ is left alone, so showing the object again brings
// back the same components.
void GameObject::Deactivate() {
    activeInHierarchy_ = false;
    std::shared_ptr<ObjectLife> self = Life();
    for (auto& ref : Snapshot(components_)) {
        if (!self->object || activeInHierarchy_) return;  // freed, or a disable hook showed it again
        Component* c = ref.get();
        if (!c || c->gameObject_ != this) continue;
        // Hiding stops every routine of the object, also those of disabled components.
        world_->StopRoutines(c);
        if (c->live_) RunDisable(c);
    }
    if (!self->object) return;
    for (auto& ref : Snapshot(children_)) {
        if (!self->object || activeInHierarchy_) return;
        GameObject* ch = ref.get();
        if (!ch || ch->parent_ != this) continue;
        if (ch->activeInHierarchy_) ch->Deactivate();
    }
}

// On an inactive object the component is only stored, and Activate wakes it later. On an active
// one Awake runs before this returns.
Component* GameObject::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    if (activeInHierarchy_) {
        raw->awoken_ = true;
        World::Guard(raw, "Awake", [raw] { raw->Awake(); });
        // Awake may have switched its component off and on, which already ran OnEnable; the live_
        // test prevents a second run.
        if (activeInHierarchy_ && raw->enabled_ && !raw->live_ && IsAlive(raw)) RunEnable(raw);
    }
    return raw;
}

// The argument must really be a Transform, as the cast is unchecked. The new one takes over the
// local values and the same slot in components_, so it remains first and is still freed last.
void GameObject::ReplaceTransform(std::unique_ptr<Component> t) {
    auto* nt = static_cast<Transform*>(t.get());
    nt->CopyLocalFrom(*transform_);
    nt->gameObject_ = this;
    if (transform_->live_) RunDisable(transform_);
    for (auto& c : components_)
        if (c.get() == transform_) {
            // Handles to the old transform must read null before the assignment below frees it.
            c->MarkDead();
            c = std::move(t);
            break;
        }
    transform_ = nt;
    for (auto& ch : children_) ch->transform_->OnParentChanged();  // they now sit in a rect
    if (activeInHierarchy_) {
        nt->awoken_ = true;
        World::Guard(nt, "Awake", [nt] { nt->Awake(); });
        if (activeInHierarchy_ && nt->enabled_) RunEnable(nt);
    }
}

// Hands ownership of the subtree to the caller, who has to store it again or let it be freed. The
// former parent's transform is not told here; SetParent and DestroyNow do that.
std::unique_ptr<GameObject> GameObject::DetachFromParent() {
    if (!parent_) return world_->TakeRoot(this);
    auto& sibs = parent_->children_;
    for (auto it = sibs.begin(); it != sibs.end(); ++it)
        if (it->get() == this) {
            auto self = std::move(*it);
            sibs.erase(it);
            parent_ = nullptr;
            return self;
        }
    return nullptr;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // Either case would make a cycle, and the walks up parent_ would never end. IsChildOf does not
    // count the object itself, hence the separate test.
    if (parent && (parent == this || parent->IsChildOf(this))) {
        Log::Error("cannot put ", Path(), " under its own child ", parent->Path());
        return;
    }
    // The world pose depends on the old parent, so it is read before the object leaves it.
    Vector3 wp = transform_->position();
    Quaternion wr = transform_->rotation();
    Vector3 ws = transform_->lossyScale();
    GameObject* oldParent = parent_;
    auto self = DetachFromParent();
    if (!self) return;
    if (oldParent) oldParent->transform_->OnChildrenChanged();
    if (parent) {
        parent_ = parent;
        parent->children_.push_back(std::move(self));
        // The flag has to match over the whole subtree, or part of it would wake too early or
        // never.
        if (parent->detached_ != detached_) {
            // joining or leaving a tree that a template is still building
            std::vector<GameObject*> all;
            CollectForDestroy(all);
            for (auto* g : all) g->detached_ = parent->detached_;
        }
    } else {
        world_->AddRoot(std::move(self));
    }
    if (parent) parent->transform_->OnChildrenChanged();
    transform_->MarkChanged();  // a new parent moves the world pose even when the local values stay
    transform_->OnParentChanged();
    if (worldPositionStays) {
        transform_->SetPosition(wp);
        transform_->SetRotation(wr);
        // The local scale is the world scale divided by the parent's: a world scale of 6 under a
        // parent at 2 becomes 3. An axis where the parent's scale is 0 keeps the world value,
        // which avoids dividing by zero.
        Vector3 ps = parent ? parent->transform_->lossyScale() : Vector3::one();
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        transform_->SetLocalScale({div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)});
    }
    // Left until the pose is final, because moving between visible and hidden parents runs hooks
    // that may read it.
    RecomputeActive();
}

// A root's index is its place among the world's roots. An object not found in its list gives 0.
int GameObject::GetSiblingIndex() const {
    if (!parent_) {
        auto roots = world_->Roots();
        auto it = std::find(roots.begin(), roots.end(), this);
        return it == roots.end() ? 0 : int(it - roots.begin());
    }
    const auto& sibs = parent_->children_;
    for (size_t i = 0; i < sibs.size(); ++i)
        if (sibs[i].get() == this) return int(i);
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    if (!parent_) return;  // root order is creation order
    auto& sibs = parent_->children_;
    int cur = GetSiblingIndex();
    // Out-of-range values go to the nearest end: with four siblings, 9 becomes 3 and -1 becomes 0.
    index = std::clamp(index, 0, int(sibs.size()) - 1);
    if (cur == index) return;
    auto self = std::move(sibs[size_t(cur)]);
    sibs.erase(sibs.begin() + cur);
    // The index is the final position, counted after the removal: moving A to 2 in A B C D leaves
    // B C D, then gives B C A D.
    sibs.insert(sibs.begin() + index, std::move(self));
    parent_->transform_->OnChildrenChanged();
}

// Goes down one level per path part, hidden children included. Among siblings of the same name the
// first is followed, without coming back to try the others. An empty path gives the object itself.
GameObject* GameObject::FindChild(const std::string& path) const {
    const GameObject* cur = this;
    for (const auto& part : SplitPath(path)) {
        const GameObject* next = nullptr;
        for (auto& ch : cur->children_)
            if (ch->name_ == part) { next = ch.get(); break; }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<GameObject*>(cur);
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* g = parent_; g; g = g->parent_)
        if (g == ancestor) return true;
    return false;
}

GameObject* GameObject::Root() {
    GameObject* g = this;
    while (g->parent_) g = g->parent_;
    return g;
}

namespace {
// Searches depth first, an object before its children. A hidden object ends the search of its
// branch, since nothing below it can be active.
GameObject* FindActiveByName(GameObject* g, const std::string& name) {
    if (!g->activeInHierarchy()) return nullptr;
    if (g->name() == name) return g;
    for (int i = 0; i < g->childCount(); ++i)
        if (auto r = FindActiveByName(g->GetChild(i), name)) return r;
    return nullptr;
}
}  // namespace

// A bare name and a path follow different rules. A name finds only active objects, at any depth; a
// path starts at a root and also finds hidden ones. "/Canvas" counts as a path, so it finds a
// hidden root that "Canvas" would not.
GameObject* GameObject::Find(const std::string& pathOrName) {
    World* w = World::CurrentOrNull();
    if (!w) return nullptr;
    if (pathOrName.find('/') == std::string::npos) {
        // Spares a walk over the whole scene for a name already found missing. Creating, renaming
        // and activating objects call NoteFindableChange, as each can make such a name findable.
        if (w->KnownMissing(pathOrName)) return nullptr;
        for (auto* r : w->Roots())
            if (auto g = FindActiveByName(r, pathOrName)) return g;
        w->NoteMissing(pathOrName);
        return nullptr;
    }
    auto parts = SplitPath(pathOrName);
    if (parts.empty()) return nullptr;
    std::string rest;
    // "A/B/C" leaves "B/C", looked up below each root named A until one has it.
    for (size_t i = 1; i < parts.size(); ++i) rest += (i > 1 ? "/" : "") + parts[i];
    for (auto* r : w->Roots()) {
        if (r->name() != parts[0]) continue;
        if (rest.empty()) return r;
        if (auto g = r->FindChild(rest)) return g;
    }
    return nullptr;
}

// Marks the root, so the whole tree persists; persistent() likewise asks about the root the object
// is under at that moment.
void GameObject::DontDestroyOnLoad() { world_->MarkPersistent(Root()); }

bool GameObject::persistent() const {
    const GameObject* g = this;
    while (g->parent_) g = g->parent_;
    return world_->IsPersistent(g);
}

// Lists parents before their children. Build and SetParent use the same walk to change detached_
// over a subtree.
void GameObject::CollectForDestroy(std::vector<GameObject*>& out) {
    out.push_back(this);
    for (auto& ch : children_) ch->CollectForDestroy(out);
}

void GameObject::DestroyNow() {
    // Once: a hook may end the scene while this object is being destroyed.
    if (!IsAlive(this) || tearingDown_) return;
    tearingDown_ = true;
    destroying_ = true;
    std::shared_ptr<ObjectLife> self = Life();
    // Hiding comes first, so live components get OnDisable before OnDestroy.
    if (activeInHierarchy_) Deactivate();
    if (!self->object) return;  // a disable hook ended the scene and freed it
    std::vector<GameObject*> raw;
    CollectForDestroy(raw);
    // The plain pointers become handles before any OnDestroy can free what they point to.
    std::vector<Ref<GameObject>> all(raw.begin(), raw.end());
    // Handles to the whole subtree die together, after every OnDestroy ran. The hooks may free
    // objects of the subtree themselves (a scene switch): every step goes through handles.
    std::vector<std::shared_ptr<ObjectLife>> lives;
    for (auto& gref : all) {
        GameObject* g = gref.get();
        if (!g) continue;
        lives.push_back(g->Life());
        for (auto& cref : Snapshot(g->components_)) {
            Component* c = cref.get();
            if (!c) continue;
            lives.push_back(c->Life());
            // A component that never woke gets no OnDestroy. The flag is shared with
            // Component::DestroyNow, so the hook runs once whichever way destruction comes.
            if (c->awoken_ && !c->destroyHookRan_) {
                c->destroyHookRan_ = true;
                World::Guard(c, "OnDestroy", [c] { c->OnDestroy(); });
            }
            // Follows the hook, so that timed calls and routines started in OnDestroy are dropped
            // as well.
            world_->CancelTimedCalls(c, nullptr);
            world_->StopRoutines(c);
        }
    }
    if (!self->object) return;
    // Handles into the subtree read null from here, before any destructor runs. The records are
    // shared, so this also works for components already freed by a hook.
    for (auto& l : lives) l->object = nullptr;
    GameObject* parent = parent_;
    auto owned = DetachFromParent();
    if (parent && IsAlive(parent)) parent->transform_->OnChildrenChanged();
    // owned goes out of scope here and frees the subtree
}

}  // namespace engine
