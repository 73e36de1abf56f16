/*
 * Keeps one process-wide asset registry, built on first use and dropped whenever its content
 * callback, its settings directories or the engine state change. Assets sit in lists under a
 * string key, and both key and name lookups are linear scans in insertion order. The same shared
 * state holds the two directories where settings files are looked up, the override directory
 * before the built-in one. Each drop raises a generation number, so asset pointers taken earlier
 * must be fetched again once it differs.
 */
#include "framework/assets/ResManager.h"

#include <fstream>
#include <iterator>

#include "engine/core/StaticReset.h"
#include "framework/core/Debugger.h"

namespace TarnFramework {
namespace {
// Dropping `inst` leaves `fill` and both directories in place, so the next build repeats the same
// setup. The generation starts at 1, so a holder can use 0 for "nothing fetched yet".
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

// The reference points into the `dic` vector, and adding another new key may reallocate it. Use it
// at once, as the Add methods do, and don't keep it.
AssetKeyValue& AssetDictionary::GetOrAdd(const std::string& key) {
    if (auto* e = (*this)[key]) return *e;
    dic.push_back({key, {}});
    return dic.back();
}

ResManager* ResManager::Instance() {
    // The static initializer registers the reset callback once, on the first call, however often
    // the registry is rebuilt later.
    static const bool registered = (engine::OnEngineReset([] {
                                        Reg().inst.reset();
                                        ++Reg().generation;
                                    }),
                                    true);
    (void)registered;
    auto& r = Reg();
    if (!r.inst) {
        // `inst` is set before `fill` runs, so a callback that itself calls Instance() gets this
        // same object instead of starting a second build.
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

namespace {
std::filesystem::path SettingsFileIn(const std::filesystem::path& dir, const std::string& typeName) {
    // Without this check an empty directory would give a relative path such as "Foo.json", looked
    // up in the working directory.
    if (dir.empty()) return {};
    auto p = dir / (typeName + ".json");
    // With an error code, a failed file query counts as absent instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec) ? p : std::filesystem::path();
}
}  // namespace

std::filesystem::path ResManager::GivenSettingsFile(const std::string& typeName) {
    return SettingsFileIn(Reg().overrideDir, typeName);
}

std::filesystem::path ResManager::ShippedSettingsFile(const std::string& typeName) {
    return SettingsFileIn(Reg().builtinDir, typeName);
}

// Goes by presence alone: a damaged override file is still returned here, whereas
// LoadSettingsAsset falls back to the shipped one.
std::filesystem::path ResManager::FindSettingsFile(const std::string& typeName) {
    auto given = GivenSettingsFile(typeName);
    return given.empty() ? ShippedSettingsFile(typeName) : given;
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

// With duplicate names the template added first wins; an entry of another type under that name is
// passed over and the scan goes on.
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

namespace settings_detail {

// An empty file counts as read, with empty `text`. `error` is written only on failure.
bool ReadTextFile(const std::filesystem::path& file, std::string& text, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in.is_open() || in.bad()) {
        error = "cannot read the file";
        return false;
    }
    return true;
}

void LogRefused(const std::filesystem::path& given, const std::string& why,
                const std::filesystem::path& shipped) {
    Debugger::Log("settings " + given.string() + " refused (" + why + "); using " +
                  (shipped.empty() ? std::string("field defaults") : "the shipped " + shipped.string()));
}

void LogShippedProblem(const std::filesystem::path& shipped, const std::string& what) {
    Debugger::Log("shipped settings " + shipped.string() + ": " + what);
}

}  // namespace settings_detail

}  // namespace TarnFramework
