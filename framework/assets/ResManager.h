#pragma once
#include <concepts>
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
    // <typeName>.json in the directory given for this run, or in the shipped one; empty when absent.
    static std::filesystem::path GivenSettingsFile(const std::string& typeName);
    static std::filesystem::path ShippedSettingsFile(const std::string& typeName);

    void AddTemplate(engine::TemplateRef t);
    void AddSettings(std::shared_ptr<engine::ScriptableObject> asset);
    // A settings asset named after T, filled from <T>.json by its field list (see LoadSettingsAsset).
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

// A settings asset may say whether its data can be used at all: `Check()` returns why not (empty when
// usable) and may drop entries it cannot use. Data that fails it is refused like a damaged file.
template <class T>
concept CheckedSettings = requires(T& asset) {
    { asset.Check() } -> std::convertible_to<std::string>;
};
// A settings asset holding credentials sets `kHoldsSecrets`: errors about its file never quote the text.
template <class T>
concept SecretSettings = requires {
    requires T::kHoldsSecrets;
};

namespace settings_detail {
bool ReadTextFile(const std::filesystem::path& file, std::string& text, std::string& error);
void LogRefused(const std::filesystem::path& given, const std::string& why,
                const std::filesystem::path& shipped);
void LogShippedProblem(const std::filesystem::path& shipped, const std::string& what);
}  // namespace settings_detail

}  // namespace TarnFramework

#include "engine/json/Json.h"
#include "engine/record/Record.h"

// The file given for this run (--settings) is used only when it reads whole and passes the asset's check;
// otherwise the shipped file is used, and the log says why. The shipped file is read member by member, so
// a damaged member costs only that member.
template <class T>
std::shared_ptr<T> TarnFramework::ResManager::LoadSettingsAsset() {
    const std::string& name = engine::TypeNameString<T>();
    constexpr auto detail =
        SecretSettings<T> ? engine::JsonErrorDetail::PositionOnly : engine::JsonErrorDetail::QuoteText;
    auto fresh = [&] {
        auto asset = std::make_shared<T>();
        asset->name = name;
        return asset;
    };
    auto check = [](T& asset) -> std::string {
        if constexpr (CheckedSettings<T>)
            return asset.Check();
        else
            return {};
    };
    const std::filesystem::path shipped = ShippedSettingsFile(name);

    if (const std::filesystem::path given = GivenSettingsFile(name); !given.empty()) {
        auto asset = fresh();
        std::string text, why;
        if (settings_detail::ReadTextFile(given, text, why))
            if (auto json = engine::ParseJson(text, &why, detail))
                if (engine::FromJson(*json, *asset, &why)) {
                    why = check(*asset);
                    if (why.empty()) return asset;
                    why = "cannot be used: " + why;
                }
        settings_detail::LogRefused(given, why, shipped);
    }

    auto asset = fresh();
    if (shipped.empty()) return asset;  // nothing shipped under this name: the field defaults
    std::string text, why;
    if (!settings_detail::ReadTextFile(shipped, text, why)) {
        settings_detail::LogShippedProblem(shipped, why + "; using field defaults");
    } else if (auto json = engine::ParseJson(text, &why, detail); !json) {
        settings_detail::LogShippedProblem(shipped, why + "; using field defaults");
    } else {
        const T defaults;
        const engine::ReadIssues issues = engine::SalvageFromJson(*json, *asset, defaults);
        asset->name = name;
        if (!issues.empty())
            settings_detail::LogShippedProblem(shipped,
                                               issues.Summary() + "; those members use field defaults");
    }
    if (const std::string problem = check(*asset); !problem.empty())
        settings_detail::LogShippedProblem(shipped, "cannot be used: " + problem);
    return asset;
}
