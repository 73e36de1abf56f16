#include "framework/assets/PoolManager.h"

#include <algorithm>
#include <typeinfo>

#include "engine/scene/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "framework/assets/ResManager.h"

namespace TarnFramework {

// One object of a template, what the reset gives a copy's object at the same place, and the components it
// acts on, worked out once per template. The template's values are kept here so that a reuse reads this
// plan and the copy, not the template: the template's objects are cold by the time a copy comes back, and
// reaching them costs a cache miss per object. (Templates do not change once built.) Components pair up
// with the copy's by position, as the template built them; ones added later have no counterpart and are
// left alone.
struct PoolResetPlan {
    // Shared references are assigned only when they differ: mostly they do not, and an assignment of the
    // same pointer still costs two atomic count changes.
    template <class T>
    static void AssignIfDifferent(std::shared_ptr<T>& to, const std::shared_ptr<T>& from) {
        if (to != from) to = from;
    }

    // A sprite renderer's look as its template has it.
    struct SpriteLook {
        engine::SpriteRef sprite;
        engine::MaterialRef material;
        engine::Color color;
        int sortingOrder = 0;
        engine::Vec2 size;
        engine::Vec2 offset;
        bool enabled = true;

        static SpriteLook Of(const engine::SpriteRenderer& sr) {
            return {sr.sprite, sr.material, sr.color, sr.sortingOrder, sr.size, sr.offset, sr.enabled()};
        }
        void ApplyTo(engine::SpriteRenderer& sr) const {
            AssignIfDifferent(sr.sprite, sprite);
            AssignIfDifferent(sr.material, material);
            sr.color = color;
            sr.sortingOrder = sortingOrder;
            sr.size = size;
            sr.offset = offset;
            if (sr.enabled() != enabled) sr.SetEnabled(enabled);
        }
    };

    // A PoolObject's settings as its template has them; the group-node name stays as the copy was last given
    // it.
    struct PoolSettings {
        bool autoRecycle = false, unscaleTime = false, autoDestroy = false;
        float duration = 0, destroyInterval = 0;
        StopAction stopAction = StopAction::Recycle;

        static PoolSettings Of(const PoolObject& po) {
            return {po.autoRecycle, po.unscaleTime,     po.autoDestroy,
                    po.duration,    po.destroyInterval, po.stopAction};
        }
        void ApplyTo(PoolObject& po) const {
            po.autoRecycle = autoRecycle;
            po.unscaleTime = unscaleTime;
            po.autoDestroy = autoDestroy;
            po.duration = duration;
            po.destroyInterval = destroyInterval;
            po.stopAction = stopAction;
        }
    };
    struct Part {
        std::size_t index = 0;
        const void* typeKey = nullptr;  // the class it was added as
        const std::type_info* type = nullptr;
        bool sprite = false;
        bool pool = false;
        bool hook = false;
        // Where the PoolReset interface sits from the Component base in this class: a copy's component
        // of the same class has it at the same place, so reaching it needs no cast at run time.
        std::ptrdiff_t hookOffset = 0;
        const engine::Component* counterpart = nullptr;  // the template's component, handed to the hook
        SpriteLook look;                                 // when a sprite renderer
        PoolSettings settings;                           // when the PoolObject
    };
    std::string name;
    engine::Vec3 localPosition;
    float localRotationZ = 0;
    engine::Vec3 localScale;
    bool activeSelf = true;
    bool isUi = false;
    bool anyHook = false;
    std::vector<Part> parts;
    std::vector<PoolResetPlan> children;  // by child position

    static PoolResetPlan Of(const engine::GameObject& templateObject) {
        PoolResetPlan plan;
        plan.name = templateObject.name();
        const engine::Transform* t = templateObject.transform();
        plan.localPosition = t->localPosition();
        plan.localRotationZ = t->localRotationZ();
        plan.localScale = t->localScale();
        plan.activeSelf = templateObject.activeSelf();
        const auto& components = templateObject.components();
        for (std::size_t i = 0; i < components.size(); ++i) {
            const engine::Component* c = components[i].get();
            if (dynamic_cast<const engine::RectTransform*>(c)) plan.isUi = true;
            const auto* hook = dynamic_cast<const PoolReset*>(c);
            Part part;
            part.index = i;
            part.typeKey = c->typeKey();
            part.type = &typeid(*c);
            part.hook = hook != nullptr;
            part.counterpart = c;
            part.hookOffset =
                hook ? reinterpret_cast<const char*>(hook) - reinterpret_cast<const char*>(c) : 0;
            if (const auto* sr = dynamic_cast<const engine::SpriteRenderer*>(c)) {
                part.sprite = true;
                part.look = SpriteLook::Of(*sr);
            }
            if (const auto* po = dynamic_cast<const PoolObject*>(c)) {
                part.pool = true;
                part.settings = PoolSettings::Of(*po);
            }
            plan.anyHook = plan.anyHook || part.hook;
            if (part.sprite || part.pool || part.hook) plan.parts.push_back(std::move(part));
        }
        for (const engine::Transform* kid = t->firstChild(); kid; kid = kid->nextSibling())
            plan.children.push_back(Of(*kid->gameObject()));
        return plan;
    }
};

namespace {
// A tween's target is a transform or an object; both are collected for the copy and everything below it,
// where some tween has them as its target (most copies have none by the time they are recycled).
void CollectNodes(const engine::Transform& node, std::vector<const void*>& out) {
    if (node.gameObject()->tweenCount() > 0) {
        out.push_back(&node);
        out.push_back(node.gameObject());
    }
    for (const engine::Transform* kid = node.firstChild(); kid; kid = kid->nextSibling())
        CollectNodes(*kid, out);
}

// The copy's component at a part's place, when it is of the part's class.
engine::Component* Matching(const std::vector<std::unique_ptr<engine::Component>>& components,
                            const PoolResetPlan::Part& part) {
    if (part.index >= components.size()) return nullptr;
    engine::Component* c = components[part.index].get();
    if (part.typeKey) return c->typeKey() == part.typeKey ? c : nullptr;
    return typeid(*c) == *part.type ? c : nullptr;
}

// One object of a copy against its plan: the transform (UI layout stays with its RectTransform), the active
// flag below the root, routines, looks, then the components' own hooks. (Its tweens were killed when it
// was recycled.)
void ResetObject(engine::GameObject& copy, const PoolResetPlan& plan, bool isRoot) {
    engine::Transform* t = copy.transform();
    // Mostly the copy has its template's values already: compared here, a setter is called only to change.
    if (!plan.isUi && !(t->localPosition() == plan.localPosition)) t->SetLocalPosition(plan.localPosition);
    if (t->localRotationZ() != plan.localRotationZ) t->SetLocalRotationZ(plan.localRotationZ);
    if (!(t->localScale() == plan.localScale)) t->SetLocalScale(plan.localScale);
    if (!isRoot) copy.SetActive(plan.activeSelf);
    const auto& components = copy.components();
    // An object out of the hierarchy runs no routines: they stopped when it was deactivated and none can
    // start on it until it is active again.
    if (copy.activeInHierarchy())
        for (auto& c : components) c->StopAllCoroutines();
    for (const PoolResetPlan::Part& part : plan.parts) {
        if (!part.sprite && !part.pool) continue;
        engine::Component* c = Matching(components, part);
        if (!c) continue;
        if (part.sprite) part.look.ApplyTo(static_cast<engine::SpriteRenderer&>(*c));
        if (part.pool) part.settings.ApplyTo(static_cast<PoolObject&>(*c));
    }
    std::size_t i = 0;
    for (engine::Transform* k = t->firstChild(); k && i < plan.children.size(); k = k->nextSibling(), ++i) {
        engine::GameObject* kid = k->gameObject();
        if (kid->name() == plan.children[i].name) ResetObject(*kid, plan.children[i], false);
    }
    if (!plan.anyHook) return;
    for (const PoolResetPlan::Part& part : plan.parts)
        if (part.hook)
            if (engine::Component* c = Matching(components, part))
                reinterpret_cast<PoolReset*>(reinterpret_cast<char*>(c) + part.hookOffset)
                    ->OnPoolReset(*part.counterpart);
}
}  // namespace

void PoolManager::ResetToTemplate(engine::GameObject& copy, PoolObject& original) {
    if (!original.resetPlan_)
        original.resetPlan_ =
            std::make_shared<const PoolResetPlan>(PoolResetPlan::Of(*original.gameObject()));
    ResetObject(copy, *original.resetPlan_, true);
}

IdleList* PoolManager::ListOf(PoolObject* obj, bool create) {
    const engine::GameObject& go = *obj->gameObject();
    const engine::LiveHandle self = liveHandle();
    // The same revision means the same name as when the list was found: no string is read.
    if (obj->idleList_ && obj->idleOwner_ == self && obj->idleNameRevision_ == go.nameRevision()) [[likely]]
        return static_cast<IdleList*>(obj->idleList_);
    return FindList(obj, create);
}

// Apart from ListOf: the map lookup would make every call save and restore the registers it needs.
[[gnu::noinline]] IdleList* PoolManager::FindList(PoolObject* obj, bool create) {
    const engine::GameObject& go = *obj->gameObject();
    const engine::LiveHandle self = liveHandle();
    const std::string& name = go.name();
    auto it = _pools.find(name);
    if (it == _pools.end()) {
        if (!create) return nullptr;
        it = _pools.emplace(name, IdleList{}).first;
    }
    // Map entries are never erased, so the list stays where it is.
    obj->idleList_ = &it->second;
    obj->idleNameRevision_ = go.nameRevision();
    obj->idleOwner_ = self;
    return &it->second;
}

engine::GameObject* PoolManager::CreateObject(PoolObject* original, bool active, engine::Transform* parent,
                                              const std::string& poolName) {
    if (!original) return nullptr;
    const std::string& name = original->gameObject()->name();
    IdleList& list = *ListOf(original, true);
    const double now = engine::Time::time();
    KillTweensOfRecycled();
    PoolObject* copy = nullptr;
    // The copy that has rested longest: taking them in turn keeps every copy in use, so none idles long
    // enough for the sweep to take it and play never has to make one again.
    for (auto it = list.begin(); it != list.end(); ++it) {
        PoolObject* candidate = it->get();
        if (candidate && !candidate->gameObject()->activeSelf() &&
            now - candidate->destroyStartTime > kReuseDelay) {
            copy = candidate;
            copy->listed_ = false;
            list.erase(it);
            ResetToTemplate(*copy->gameObject(), *original);
            break;
        }
    }
    if (!copy) {
        engine::GameObject* obj = engine::Instantiate(original->gameObject());
        if (!obj) return nullptr;
        obj->SetName(name);
        copy = obj->GetComponent<PoolObject>();
        if (!copy) copy = obj->AddComponent<PoolObject>();
    }
    if (!poolName.empty()) copy->poolName = poolName;
    // An active copy without a parent is grouped by its template's name; an idle one by its own.
    if (!parent) parent = GroupNode(original->poolName, PoolTemp());
    copy->transform()->SetParent(parent);
    copy->gameObject()->SetActive(active);
    return copy->gameObject();
}

engine::GameObject* PoolManager::CreateObject(const std::string& objName, bool active,
                                              engine::Transform* parent, const std::string& poolName) {
    return CreateObject(Original(objName), active, parent, poolName);
}

PoolObject* PoolManager::Original(const std::string& objName) {
    auto it = _originals.find(objName);
    if (it == _originals.end() || !it->second) {
        PoolObject* original = ResManager::Instance()->Load<PoolObject>(objName);
        if (!original) {
            auto t = std::make_shared<engine::Template>(
                objName, [](engine::GameObject& root) { root.AddComponent<PoolObject>(); });
            _fallbackTemplates.push_back(t);
            original = t->Prototype()->GetComponent<PoolObject>();
        }
        it = _originals.insert_or_assign(objName, engine::Ref<PoolObject>(original)).first;
    }
    return it->second.get();
}

void PoolManager::Recycle(PoolObject* obj) {
    if (!obj) return;
    CollectNodes(*obj->transform(), _recycledNodes);
    obj->destroyStartTime = engine::Time::time();
    obj->transform()->SetParent(GroupNode(obj->poolName, transform()));
    obj->gameObject()->SetActive(false);
    IdleList* list = ListOf(obj, false);
    if (!list) return;
    if (!obj->listed_) {
        obj->listed_ = true;
        list->emplace_back(obj);
    }
}

void PoolManager::KillTweensOfRecycled() {
    if (_recycledNodes.empty()) return;
    std::sort(_recycledNodes.begin(), _recycledNodes.end());
    if (engine::TweenManager* tweens = engine::TweenManager::Existing())
        tweens->ForEach(
            [this](const engine::Tween& t) {
                return t.target() &&
                       std::binary_search(_recycledNodes.begin(), _recycledNodes.end(), t.target());
            },
            [](engine::Tween& t) { t.Kill(); });
    _recycledNodes.clear();
}

void PoolManager::Clear(const std::string& n) {
    KillTweensOfRecycled();  // before any listed copy can be freed
    auto it = _pools.find(n);
    if (it == _pools.end()) return;
    for (auto& r : it->second)
        if (r) engine::GameObject::Destroy(r->gameObject());
    it->second.clear();
}

bool PoolManager::Contains(PoolObject* poolObject) {
    if (!poolObject) return false;
    return poolObject->listed_;
}

std::size_t PoolManager::IdleCount(const std::string& n) const {
    auto it = _pools.find(n);
    return it == _pools.end() ? 0 : it->second.size();
}

std::size_t PoolManager::TotalIdleCount() const {
    std::size_t n = 0;
    for (const auto& entry : _pools) n += entry.second.size();
    return n;
}

engine::Transform* PoolManager::PoolTemp() {
    if (!_poolTemp) {
        engine::GameObject* found = engine::GameObject::Find("PoolTemp");
        _poolTemp = found ? found : engine::GameObject::Create("PoolTemp");
    }
    return _poolTemp->transform();
}

engine::Transform* PoolManager::GroupNode(const std::string& poolName, engine::Transform* root) {
    if (poolName.empty()) return root;
    if (engine::Transform* node = root->Find(poolName)) return node;
    return engine::GameObject::Create(poolName, root)->transform();
}

void PoolManager::Update() {
    _timer = std::min(kSweepInterval, _timer + engine::Time::deltaTime());
    if (_timer < kSweepInterval) return;
    _timer = 0;
    Sweep();
}

void PoolManager::Sweep() {
    KillTweensOfRecycled();
    const double now = engine::Time::time();
    for (auto& [name, list] : _pools) {
        for (auto it = list.begin(); it != list.end();) {
            PoolObject* copy = it->get();
            if (!copy) {
                it = list.erase(it);
                continue;
            }
            const double idle = now - copy->destroyStartTime;
            const bool expired = idle > kIdleLimit || (copy->autoDestroy && idle > copy->destroyInterval);
            if (!copy->gameObject()->activeSelf() && expired) {
                engine::GameObject::Destroy(copy->gameObject());
                it = list.erase(it);
            } else {
                ++it;
            }
        }
    }
}

void PoolObject::Recycle() {
    PoolManager::Instance()->Recycle(this);
}

bool PoolObject::IsInPool() {
    return PoolManager::Instance()->Contains(this);
}

void PoolObject::OnEnable() {
    if (autoRecycle) StartCoroutine(AutoStop(duration, unscaleTime));
}

void PoolObject::OnDisable() {
    StopAllCoroutines();
}

engine::Routine PoolObject::AutoStop(float seconds, bool unscaled) {
    if (unscaled)
        co_await engine::WaitRealSeconds{seconds};
    else
        co_await engine::WaitSeconds{seconds};
    switch (stopAction) {
        case StopAction::Recycle:
            Recycle();
            break;
        case StopAction::Disable:
            gameObject()->SetActive(false);
            break;
        case StopAction::Destroy:
            engine::GameObject::Destroy(gameObject());
            break;
        case StopAction::Callback:
            break;
    }
}

void PoolMgrExternal::Recycle(engine::GameObject* obj) {
    if (!obj) return;
    auto* po = obj->GetComponent<PoolObject>();
    if (!po) po = obj->AddComponent<PoolObject>();
    po->Recycle();
}

}  // namespace TarnFramework
