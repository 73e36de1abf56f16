#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Asset.h"
#include "engine/core/TypeName.h"
#include "engine/scene/ScriptableObject.h"
#include "engine/scene/Template.h"

namespace TarnFramework {

// One entry of the registry: every asset of one kind, keyed by a type name.
class AssetKeyValue {
  public:
    std::string key;
    std::vector<engine::AssetRef> values;

    std::vector<engine::AssetRef> FindAll(
        const std::function<bool(const engine::AssetRef&)>& predicate) const;
    template <class T>
    std::vector<T> Select(const std::function<T(const engine::AssetRef&)>& selector) const {
        std::vector<T> out;
        for (auto& v : values) out.push_back(selector(v));
        return out;
    }
};

class AssetDictionary {
  public:
    std::vector<AssetKeyValue> dic;
    // First entry with the key, or null.
    AssetKeyValue* operator[](const std::string& key);
    bool ContainsKey(const std::string& key) const;
    AssetKeyValue& GetOrAdd(const std::string& key);
};

// The registry of templates and settings assets, by kind and name.
class ResManager : public engine::ScriptableObject {
  public:
    static inline const std::string kTemplateKey = "GameObject";
    static inline const std::string kSettingsKey = "ScriptableObject";

    std::vector<std::string> resFolders;  // authoring information only
    AssetDictionary resDic;

    static ResManager* Instance();
    // Changes whenever the registry is rebuilt; holders of asset pointers compare it before reuse.
    static uint64_t Generation();
    // What the built-in registry holds; the application installs it before first use.
    static void SetContent(std::function<void(ResManager&)> fill);
    // Settings files are read from `overrideDir` first (may be empty), then from `builtinDir`.
    static void SetSettingsDirs(std::filesystem::path builtinDir, std::filesystem::path overrideDir);
    static std::filesystem::path FindSettingsFile(const std::string& typeName);

    void AddTemplate(engine::TemplateRef t);
    void AddSettings(std::shared_ptr<engine::ScriptableObject> asset);
    // A settings asset named after T, filled from <T>.json by its field list (defaults when the file is
    // missing or bad).
    template <class T>
    std::shared_ptr<T> AddSettings() {
        auto asset = LoadSettingsAsset<T>();
        AddSettings(asset);
        return asset;
    }
    void AddAsset(const std::string& key, engine::AssetRef asset);

    template <class T>
    std::vector<T*> LoadAll() {
        std::vector<T*> out;
        ForEach<T>([&](T* t) {
            out.push_back(t);
            return false;
        });
        return out;
    }
    // First asset of kind T with that name; walks the registry without building a list.
    template <class T>
    T* Load(const std::string& n) {
        T* found = nullptr;
        ForEach<T>([&](T* t) {
            if (t && NameOf(t) == n) found = t;
            return found != nullptr;
        });
        return found;
    }
    template <class T>
    T* Load() {
        return Load<T>(engine::TypeNameString<T>());
    }

    // A new copy of the template carrying T, named `n` (T's type name when empty), under `parent`.
    template <class T>
    T* CreateEntity(const std::string& n = {}, engine::Transform* parent = nullptr) {
        const std::string name = n.empty() ? engine::TypeNameString<T>() : n;
        T* original = Load<T>(name);
        if (!original) return nullptr;
        engine::GameObject* copy = engine::Instantiate(original->gameObject(), parent);
        if (!copy) return nullptr;
        copy->SetName(name);
        return copy->GetComponent<T>();
    }
    engine::GameObject* CreateEntity(const std::string& n, engine::Transform* parent = nullptr);
    engine::Template* FindTemplate(const std::string& n);

    template <class T>
    static std::shared_ptr<T> LoadSettingsAsset();

  private:
    // Calls `visit` for every asset of kind T until it returns true.
    template <class T, class F>
    void ForEach(F&& visit) {
        if constexpr (std::is_base_of_v<engine::Component, T>) {
            if (auto* entry = resDic[kTemplateKey])
                for (auto& a : entry->values)
                    if (auto* t = dynamic_cast<engine::Template*>(a.get()))
                        if (T* c = t->Prototype()->GetComponent<T>())
                            if (visit(c)) return;
        } else if constexpr (std::is_base_of_v<engine::ScriptableObject, T>) {
            if (auto* entry = resDic[kSettingsKey])
                for (auto& a : entry->values)
                    if (auto* t = dynamic_cast<T*>(a.get()))
                        if (visit(t)) return;
        } else {
            if (auto* entry = resDic[engine::TypeNameString<T>()])
                for (auto& a : entry->values)
                    if (visit(dynamic_cast<T*>(a.get()))) return;
        }
    }
    template <class T>
    static const std::string& NameOf(T* t) {
        if constexpr (std::is_base_of_v<engine::Component, T>)
            return t->gameObject()->name();
        else
            return t->name;
    }
};

// Reads <name>.json into `target` through its field list; false (and a log line) when present but bad.
bool ReadSettingsJson(const std::string& typeName,
                      const std::function<bool(const std::string& text, std::string* error)>& apply);

}  // namespace TarnFramework

#include "engine/json/Json.h"
#include "engine/record/Record.h"

template <class T>
std::shared_ptr<T> TarnFramework::ResManager::LoadSettingsAsset() {
    auto asset = std::make_shared<T>();
    asset->name = engine::TypeNameString<T>();
    const bool ok = ReadSettingsJson(asset->name, [&](const std::string& text, std::string* error) {
        auto json = engine::ParseJson(text, error);
        if (!json) return false;
        T loaded;
        if (!engine::FromJson(*json, loaded, error)) return false;
        loaded.name = asset->name;
        *asset = std::move(loaded);
        return true;
    });
    (void)ok;  // a bad file keeps the defaults
    return asset;
}
