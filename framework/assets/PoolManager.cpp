#include "framework/assets/PoolManager.h"

#include <algorithm>
#include <typeinfo>

#include "engine/scene/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "framework/assets/ResManager.h"

namespace TarnFramework {
namespace {
// The settings a template gives its PoolObject; the group-node name stays as the copy was last given it.
void ResetPoolSettings(PoolObject& copy, const PoolObject& original) {
    copy.autoRecycle = original.autoRecycle;
    copy.unscaleTime = original.unscaleTime;
    copy.duration = original.duration;
    copy.stopAction = original.stopAction;
    copy.autoDestroy = original.autoDestroy;
    copy.destroyInterval = original.destroyInterval;
}

void ResetLook(engine::SpriteRenderer& copy, const engine::SpriteRenderer& original) {
    copy.sprite = original.sprite;
    copy.material = original.material;
    copy.color = original.color;
    copy.sortingOrder = original.sortingOrder;
    copy.size = original.size;
}

// One object of a copy against its template object: the transform (UI layout stays with its RectTransform),
// the active flag below the root, tweens, routines, looks, then the components' own hooks. Components pair up
// by position, as the template built them; ones added later have no counterpart and are left alone.
void ResetObject(engine::GameObject& copy, const engine::GameObject& original, bool isRoot) {
    engine::Transform* t = copy.transform();
    const engine::Transform* o = original.transform();
    const auto& parts = copy.components();
    const auto& templateParts = original.components();
    bool isUi = false;
    for (auto& c : parts) isUi = isUi || dynamic_cast<engine::RectTransform*>(c.get()) != nullptr;
    if (!isUi) t->SetLocalPosition(o->localPosition());
    t->SetLocalRotationZ(o->localRotationZ());
    t->SetLocalScale(o->localScale());
    if (!isRoot) copy.SetActive(original.activeSelf());
    engine::Tween::Kill(t);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        engine::Component* c = parts[i].get();
        c->StopAllCoroutines();
        const engine::Component* match = i < templateParts.size() ? templateParts[i].get() : nullptr;
        if (!match || typeid(*c) != typeid(*match)) continue;
        if (auto* sprite = dynamic_cast<engine::SpriteRenderer*>(c))
            ResetLook(*sprite, static_cast<const engine::SpriteRenderer&>(*match));
        else if (auto* pooled = dynamic_cast<PoolObject*>(c))
            ResetPoolSettings(*pooled, static_cast<const PoolObject&>(*match));
    }
    const auto& kids = t->children();
    const auto& templateKids = o->children();
    for (std::size_t i = 0; i < kids.size() && i < templateKids.size(); ++i) {
        engine::GameObject* kid = kids[i]->gameObject();
        const engine::GameObject* templateKid = templateKids[i]->gameObject();
        if (kid->name() == templateKid->name()) ResetObject(*kid, *templateKid, false);
    }
    for (auto& c : parts)
        if (auto* hook = dynamic_cast<PoolReset*>(c.get())) hook->OnPoolReset(original);
}
}  // namespace

void PoolManager::ResetToTemplate(engine::GameObject& copy, const engine::GameObject& original) {
    ResetObject(copy, original, true);
}

engine::GameObject* PoolManager::CreateObject(PoolObject* original, bool active, engine::Transform* parent,
                                              const std::string& poolName) {
    if (!original) return nullptr;
    const std::string& name = original->gameObject()->name();
    auto& list = _pools[name];
    const double now = engine::Time::time();
    PoolObject* copy = nullptr;
    for (auto it = list.begin(); it != list.end(); ++it) {
        PoolObject* candidate = it->get();
        if (candidate && !candidate->gameObject()->activeSelf() &&
            now - candidate->destroyStartTime > kReuseDelay) {
            copy = candidate;
            copy->listed_ = false;
            list.erase(it);
            ResetToTemplate(*copy->gameObject(), *original->gameObject());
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
    return CreateObject(it->second.get(), active, parent, poolName);
}

void PoolManager::Recycle(PoolObject* obj) {
    if (!obj) return;
    obj->destroyStartTime = engine::Time::time();
    obj->transform()->SetParent(GroupNode(obj->poolName, transform()));
    obj->gameObject()->SetActive(false);
    auto it = _pools.find(obj->gameObject()->name());
    if (it == _pools.end()) return;
    if (!obj->listed_) {
        obj->listed_ = true;
        it->second.emplace_back(obj);
    }
}

void PoolManager::Clear(const std::string& n) {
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
