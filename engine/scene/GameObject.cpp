/*
 * Manages an object's components, its active state and its place in the hierarchy. Creation,
 * destruction and lookup by name go through the engine, which also holds the list of root objects.
 * Attaching a component records its hooks and wakes it if the object is active. Activation changes
 * run on the object first and then down through its children, while moves update the links before
 * the active state is refreshed.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/scene/Component.h"

namespace engine {

GameObject::GameObject(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}

// Defined here because destroying the owned components needs the complete Component type.
GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return Engine::Current().NewObject(std::move(name), parent);
}

void GameObject::Destroy(GameObject* obj, float delaySeconds) {
    if (obj) obj->engine_.QueueDestroy(obj, delaySeconds);
}

void GameObject::Destroy(Component* component) {
    if (component) component->gameObject()->engine_.QueueDestroy(component);
}

void GameObject::DontDestroyOnLoad(GameObject* obj) {
    // The mark goes on the root, so it covers the whole tree that obj is in.
    if (obj) obj->Root()->persistent_ = true;
}

GameObject* GameObject::Find(const std::string& name) {
    return Engine::Current().FindByName(name);
}

bool GameObject::survivesSceneLoad() const {
    // Reads the current root, so moving a marked root under an unmarked one ends its protection.
    // The const_cast is needed only because Root is not const; nothing is changed.
    return const_cast<GameObject*>(this)->Root()->persistent_;
}

GameObject* GameObject::Root() {
    Transform* t = &transform_;
    while (t->parent()) t = t->parent();
    return t->gameObject();
}

void GameObject::Attach(std::unique_ptr<Component> c, const void* typeKey, uint16_t hooks) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    raw->typeKey_ = typeKey;
    raw->hooks_ = hooks;
    componentHooks_ |= hooks;
    // Bit i stands for the component at index i. Components past kMaskedComponents get no bit, so
    // the masks alone do not cover them.
    if (const std::size_t index = components_.size(); index < kMaskedComponents) {
        if (hooks & Component::kOnEnable) enableMask_ |= static_cast<uint16_t>(1u << index);
        if (hooks & Component::kOnDisable) disableMask_ |= static_cast<uint16_t>(1u << index);
    }
    components_.push_back(std::move(c));
    engine_.RegisterComponent(raw);
    if (!activeInHierarchy_) {
        ++unawoken_;
    } else {
        // Awake runs even when the component is disabled. It may also disable or destroy the
        // component or deactivate the object, so all three are checked again before OnEnable.
        raw->awoken_ = true;
        if (raw->HasHook(Component::kAwake)) raw->Awake();
        if (raw->enabled_ && activeInHierarchy_ && !raw->destroyPending_ &&
            raw->HasHook(Component::kOnEnable))
            raw->OnEnable();
    }
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

void GameObject::ChangeActiveInHierarchy(bool now) {
    // Set before the engine is told, so hooks that ask already see the new state.
    activeInHierarchy_ = now;
    if (now)
        engine_.OnActivated(this);
    else
        engine_.OnDeactivated(this);
    // A hook may re-parent children while we walk them. When the child just refreshed has moved away, start
    // again from the first child: the ones already refreshed return at once. The child about to be refreshed
    // is always one of ours, so its parent's state is ours (read afresh: a hook may have changed it).
    for (Transform* child = transform_.firstChild_; child;) {
        child->gameObject()->RefreshUnder(activeInHierarchy_);
        child = child->parent_ == &transform_ ? child->nextSibling_ : transform_.firstChild_;
    }
}

// The bits follow positions in components_, so the masks must be rebuilt whenever a removal shifts
// later components down.
void GameObject::RebuildHookMasks() {
    enableMask_ = disableMask_ = 0;
    for (std::size_t i = 0; i < components_.size() && i < kMaskedComponents; ++i) {
        if (components_[i]->HasHook(Component::kOnEnable)) enableMask_ |= static_cast<uint16_t>(1u << i);
        if (components_[i]->HasHook(Component::kOnDisable)) disableMask_ |= static_cast<uint16_t>(1u << i);
    }
}

void GameObject::ReparentTo(Transform* parent) {
    if (transform_.parent())
        transform_.DetachFromParent();
    else
        engine_.RemoveRoot(this);
    if (parent) {
        transform_.LinkTo(parent);
    } else {
        engine_.roots_.push_back(this);
        // An object that becomes a root joins the engine's current scene serial.
        sceneSerial_ = engine_.sceneSerial_;
    }
    transform_.MarkWorldStale();
    HierarchyChanged();
    // Comes last, when the links, the root list and the hierarchy version already describe the new
    // place.
    RefreshActiveInHierarchy();
}

void GameObject::HierarchyChanged() {
    ++engine_.hierarchyVersion_;
}

int GameObject::RootSiblingIndex() const {
    auto& r = engine_.roots_;
    // Gives the number of roots when this object is not one of them.
    return static_cast<int>(std::find(r.begin(), r.end(), this) - r.begin());
}

void GameObject::SetRootSiblingIndex(int index) {
    auto& r = engine_.roots_;
    // Call this only on a root: for a child the removal finds nothing and the insert would still
    // list it. The index counts the list without this object, so with roots A, B, C, moving A to 5
    // clamps to 2 and gives B, C, A.
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
    index = std::clamp(index, 0, static_cast<int>(r.size()));
    r.insert(r.begin() + index, this);
    HierarchyChanged();
}

}  // namespace engine
