#include "framework/assets/PoolManager.h"

#include <algorithm>

#include "framework/assets/ResManager.h"

namespace TarnFramework {

IdleList* PoolManager::ListOf(PoolObject* obj, bool create) {
    const std::string& name = obj->gameObject()->name();
    const engine::LiveHandle self = liveHandle();
    if (obj->idleList_ && obj->idleOwner_.slot == self.slot &&
        obj->idleOwner_.generation == self.generation && *obj->idleKey_ == name)
        return static_cast<IdleList*>(obj->idleList_);
    auto it = _pools.find(name);
    if (it == _pools.end()) {
        if (!create) return nullptr;
        it = _pools.emplace(name, IdleList{}).first;
    }
    // Map entries are never erased, so the list and its key stay where they are.
    obj->idleList_ = &it->second;
    obj->idleKey_ = &it->first;
    obj->idleOwner_ = self;
    return &it->second;
}

engine::GameObject* PoolManager::CreateObject(PoolObject* original, bool active, engine::Transform* parent,
                                              const std::string& poolName) {
    if (!original) return nullptr;
    const std::string& name = original->gameObject()->name();
    IdleList& list = *ListOf(original, true);
    const double now = engine::Time::time();
    PoolObject* copy = nullptr;
    for (auto it = list.begin(); it != list.end(); ++it) {
        PoolObject* candidate = it->get();
        if (candidate && !candidate->gameObject()->activeSelf() &&
            now - candidate->destroyStartTime > kReuseDelay) {
            copy = candidate;
            copy->listed_ = false;
            list.erase(it);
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
    if (!parent) parent = GroupNode(copy, PoolTemp());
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
    obj->transform()->SetParent(GroupNode(obj, transform()));
    obj->gameObject()->SetActive(false);
    IdleList* list = ListOf(obj, false);
    if (!list) return;
    if (!obj->listed_) {
        obj->listed_ = true;
        list->emplace_back(obj);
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

engine::Transform* PoolManager::GroupNode(PoolObject* copy, engine::Transform* root) {
    if (copy->poolName.empty()) return root;
    if (engine::Transform* node = root->Find(copy->poolName)) return node;
    return engine::GameObject::Create(copy->poolName, root)->transform();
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
