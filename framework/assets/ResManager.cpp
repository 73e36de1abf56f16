#include "framework/assets/ResManager.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"

namespace TarnFramework {
namespace {
struct Registry {
    uint64_t generation = 1;
    std::shared_ptr<ResManager> inst;
    std::function<void(ResManager&)> fill;
    std::filesystem::path builtinDir;
    std::filesystem::path overrideDir;
};
Registry& Reg() {
    static Registry r;
    return r;
}
}  // namespace

std::vector<engine::AssetRef> AssetKeyValue::FindAll(
    const std::function<bool(const engine::AssetRef&)>& predicate) const {
    std::vector<engine::AssetRef> out;
    for (auto& v : values)
        if (predicate(v)) out.push_back(v);
    return out;
}

AssetKeyValue* AssetDictionary::operator[](const std::string& key) {
    for (auto& e : dic)
        if (e.key == key) return &e;
    return nullptr;
}

bool AssetDictionary::ContainsKey(const std::string& key) const {
    for (auto& e : dic)
        if (e.key == key) return true;
    return false;
}

AssetKeyValue& AssetDictionary::GetOrAdd(const std::string& key) {
    if (auto* e = (*this)[key]) return *e;
    dic.push_back({key, {}});
    return dic.back();
}

ResManager* ResManager::Instance() {
    static const bool registered = (engine::OnEngineReset([] {
                                        Reg().inst.reset();
                                        ++Reg().generation;
                                    }),
                                    true);
    (void)registered;
    auto& r = Reg();
    if (!r.inst) {
        r.inst = std::make_shared<ResManager>();
        r.inst->name = "ResManager";
        if (r.fill) r.fill(*r.inst);
    }
    return r.inst.get();
}

uint64_t ResManager::Generation() {
    return Reg().generation;
}

void ResManager::SetContent(std::function<void(ResManager&)> fill) {
    Reg().fill = std::move(fill);
    Reg().inst.reset();
    ++Reg().generation;
}

void ResManager::SetSettingsDirs(std::filesystem::path builtinDir, std::filesystem::path overrideDir) {
    Reg().builtinDir = std::move(builtinDir);
    Reg().overrideDir = std::move(overrideDir);
    Reg().inst.reset();
    ++Reg().generation;
}

std::filesystem::path ResManager::FindSettingsFile(const std::string& typeName) {
    for (const auto& dir : {Reg().overrideDir, Reg().builtinDir}) {
        if (dir.empty()) continue;
        auto p = dir / (typeName + ".json");
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return {};
}

void ResManager::AddTemplate(engine::TemplateRef t) {
    resDic.GetOrAdd(kTemplateKey).values.push_back(std::move(t));
}

void ResManager::AddSettings(std::shared_ptr<engine::ScriptableObject> asset) {
    resDic.GetOrAdd(kSettingsKey).values.push_back(std::move(asset));
}

void ResManager::AddAsset(const std::string& key, engine::AssetRef asset) {
    resDic.GetOrAdd(key).values.push_back(std::move(asset));
}

engine::Template* ResManager::FindTemplate(const std::string& n) {
    if (auto* entry = resDic[kTemplateKey])
        for (auto& a : entry->values)
            if (a->name == n)
                if (auto* t = dynamic_cast<engine::Template*>(a.get())) return t;
    return nullptr;
}

engine::GameObject* ResManager::CreateEntity(const std::string& n, engine::Transform* parent) {
    engine::Template* t = FindTemplate(n);
    if (!t) return nullptr;
    engine::GameObject* copy = t->Instantiate(parent);
    copy->SetName(n);
    return copy;
}

bool ReadSettingsJson(const std::string& typeName,
                      const std::function<bool(const std::string& text, std::string* error)>& apply) {
    const auto path = ResManager::FindSettingsFile(typeName);
    if (path.empty()) return true;
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string error;
    if (!in.good() && !in.eof()) error = "cannot read file";
    if (error.empty() && apply(buffer.str(), &error)) return true;
    engine::LogLine("settings " + path.string() + ": " + error + "; using defaults");
    return false;
}

}  // namespace TarnFramework
