#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"

namespace engine {

class SaveStore;
class Input;
class AudioBackend;
class ScreenLayer;
class Renderer;
class Camera;
class BoxCollider2D;
class HostBridge;

struct SceneInfo {
    int buildIndex = -1;
    std::string name;
};

// A scene load requested with activation held back; the load itself happens at the end of a frame.
struct AsyncSceneLoad {
    int buildIndex = -1;
    float progress = 0;  // 0..0.9 while loading, 1 when done
    bool allowSceneActivation = true;
    bool isDone = false;
};

struct TimeState {
    double time = 0;          // game (scaled) seconds since start
    double unscaledTime = 0;  // real seconds since start
    float deltaTime = 0;      // game seconds of this frame
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    int64_t frameCount = 0;
};

// The world: scene objects, the frame loop, time, the shared random generator, routines, scenes and the
// application notifications. One Engine is current at a time; static accessors (Time, Screen) read it.
class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    // One frame: time advances by `deltaSeconds` of real time (scaled by timeScale for game time).
    void Step(float deltaSeconds);

    TimeState& time() { return time_; }
    // The game's draws (deals, colours, hints, tier draws): with a seed they name one game.
    Random& random() { return random_; }
    // Cosmetic draws (particles, shakes) have their own stream, so changing an effect never changes the game.
    Random& cosmeticRandom() { return cosmeticRandom_; }
    // Reward draws (envelope amounts) have their own stream too, so a claim never changes the deal.
    Random& rewardRandom() { return rewardRandom_; }
    // Seeds every stream from one number.
    void SeedRandom(uint64_t seed);
    Input& input() { return *input_; }

    // Screen in pixels; the safe area is in pixels from the bottom-left corner.
    Vec2 screenSize() const { return screenSize_; }
    void SetScreenSize(Vec2 size);
    Rect safeArea() const {
        return safeArea_.width > 0 ? safeArea_ : Rect{0, 0, screenSize_.x, screenSize_.y};
    }
    void SetSafeArea(Rect r) { safeArea_ = r; }

    // The device's local clock. A fixed start makes it advance with real frame time only (deterministic
    // runs).
    DateTime DeviceNow() const;
    void SetDeviceClockStart(DateTime start) { deviceClockStart_ = start; }
    // The device clock's offset from UTC in seconds (east positive): the host's zone unless set.
    int DeviceUtcOffsetSeconds() const;
    void SetDeviceUtcOffset(int seconds) { deviceUtcOffset_ = seconds; }

    // Sound output; silent (and recording) until the application installs a device backend.
    AudioBackend& audio();
    void SetAudioBackend(std::unique_ptr<AudioBackend> backend);

    // The host layer (calls out, messages in; any thread may post); the editor's "no host" until a backend is
    // installed.
    HostBridge& host();

    SaveStore* saveStore() const { return saveStore_; }
    void SetSaveStore(SaveStore* store) { saveStore_ = store; }

    // Scenes are registered by build index with a builder that creates their objects.
    void RegisterScene(int buildIndex, std::string name, std::function<void()> build);
    void LoadScene(int buildIndex);
    void LoadScene(const std::string& name);
    std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(int buildIndex);
    const SceneInfo& activeScene() const { return activeScene_; }
    int sceneCountInBuild() const { return static_cast<int>(scenes_.size()); }
    int SceneIndexByName(const std::string& name) const;
    Event<const SceneInfo&> sceneLoaded;

    // Application notifications, delivered to every active component.
    void Pause();
    void Resume();
    void Quit();
    bool quitRequested() const { return quitRequested_; }
    bool paused() const { return paused_; }

    // Engine systems (tweens, particles, animation, rendering) hook into the frame here.
    Event<> beforeUpdate;  // after input, before Start/Update
    Event<> afterUpdate;   // after Update and routines, before LateUpdate
    Event<> afterLateUpdate;
    Event<> endOfFrame;  // after destruction, before a scene load

    // Routines.
    RoutineHandle StartRoutine(Component* owner, Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopRoutinesOf(const Component* owner);
    bool IsRoutineRunning(RoutineHandle handle) const;
    std::size_t runningRoutineCount() const;

    // Queries over the loaded scenes.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (GameObject* root : roots_) {
            if (root->IsDestroyed()) continue;
            if (auto* c = root->GetComponentInChildren<T>(includeInactive)) return c;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (GameObject* root : roots_)
            if (!root->IsDestroyed()) root->GetComponentsInChildren<T>(out, includeInactive);
        return out;
    }
    GameObject* FindByName(const std::string& name) const;
    const std::vector<GameObject*>& roots() const { return roots_; }
    std::size_t objectCount() const { return objects_.size(); }

    // Every renderer, camera and 2D collider that exists (active or not), in no particular order: drawing,
    // the main camera and hit tests read these instead of searching the scene.
    const std::vector<Renderer*>& renderers() const { return renderers_; }
    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<BoxCollider2D*>& colliders() const { return colliders_; }
    // An object's place in a pre-order walk of the loaded scenes (roots in order, children in order):
    // "scene order", the tie-break of drawing and hit tests. Recomputed after the tree changed.
    uint32_t SceneOrder(const GameObject* obj);
    // Changes whenever an object is created, destroyed, re-parented or reordered.
    uint64_t hierarchyVersion() const { return hierarchyVersion_; }

    // UI canvases register here while active; the frame compositor draws them.
    void AddScreenLayer(ScreenLayer* layer) { screenLayers_.push_back(layer); }
    void RemoveScreenLayer(ScreenLayer* layer) { std::erase(screenLayers_, layer); }
    const std::vector<ScreenLayer*>& screenLayers() const { return screenLayers_; }

    // Destruction runs now instead of at the end of the frame (shutdown and scene loads).
    void DestroyImmediate(GameObject* obj);

  private:
    friend class GameObject;
    friend class Component;
    friend struct Routine::promise_type;

    struct Running {
        uint64_t id;
        Routine::Handle handle;
        Component* owner;
        LiveHandle ownerHandle;
        bool stopped = false;
        bool counted = true;     // still counted in its owner's routines
        bool executing = false;  // being resumed right now (it or a routine it started is running)
    };

    GameObject* NewObject(std::string name, Transform* parent);
    void RegisterComponent(Component* c);
    void UnregisterComponent(Component* c);
    void RemoveRoot(GameObject* obj);
    void NumberSceneOrder();
    void OnActivated(GameObject* obj);
    void OnDeactivated(GameObject* obj);
    void QueueDestroy(GameObject* obj, float delay);
    void QueueDestroy(Component* c);
    void FlushDestroys();
    void CompactComponents();
    void DestroyTree(GameObject* obj);
    void RunStarts();
    void RunRoutines();
    bool RoutineReady(const Running& r) const;
    void ResumeRoutine(std::size_t index);
    void EndResumedRoutine(std::size_t index, uint64_t id);
    void CompactRoutines();
    void KillRoutine(Running& r);
    void ReleaseOwner(Running& r);
    void DoSceneLoad(int buildIndex);
    void Broadcast(const std::function<void(Component*)>& fn);

    TimeState time_;
    Random random_{1};
    Random cosmeticRandom_{1 ^ kCosmeticSeedSalt};
    static constexpr uint64_t kCosmeticSeedSalt = 0x6C0FFEE5EEDull;
    Random rewardRandom_{1 ^ kRewardSeedSalt};
    static constexpr uint64_t kRewardSeedSalt = 0x5EDE7E10CA5Bull;
    static constexpr double kWaitTolerance = 1e-6;  // seconds a timed wait may end early
    std::unique_ptr<Input> input_;
    Vec2 screenSize_{720, 1280};
    Rect safeArea_{};
    SaveStore* saveStore_ = nullptr;
    std::unique_ptr<AudioBackend> audio_;
    std::unique_ptr<HostBridge> host_;
    std::optional<DateTime> deviceClockStart_;
    std::optional<int> deviceUtcOffset_;

    std::unordered_set<GameObject*> objects_;
    std::vector<GameObject*> roots_;
    // Every component in the order added, and those with Update or LateUpdate (the update order). Each
    // knows its slot, so removal is O(1); the null entries left are compacted at the end of the frame.
    std::vector<Component*> components_;
    std::vector<Component*> updaters_;
    bool holes_ = false;
    std::vector<Component*> pendingStart_;  // components with Start, Update or LateUpdate not started yet
    std::vector<Renderer*> renderers_;
    std::vector<Camera*> cameras_;
    std::vector<BoxCollider2D*> colliders_;
    uint64_t hierarchyVersion_ = 1;
    uint64_t orderedVersion_ = 0;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    struct TimedDestroy {
        Ref<GameObject> obj;
        double at;
    };
    std::vector<TimedDestroy> timedDestroys_;

    std::vector<ScreenLayer*> screenLayers_;
    std::vector<Running> routines_;
    uint64_t nextRoutineId_ = 1;
    uint64_t currentRoutine_ = 0;  // the innermost routine being resumed (0 when none)

    struct SceneEntry {
        int buildIndex;
        std::string name;
        std::function<void()> build;
    };
    std::vector<SceneEntry> scenes_;
    SceneInfo activeScene_;
    int sceneSerial_ = 1;
    int pendingScene_ = -1;
    std::shared_ptr<AsyncSceneLoad> asyncLoad_;

    bool paused_ = false;
    bool quitRequested_ = false;
    bool shuttingDown_ = false;
};

// Frame time of the current engine.
struct Time {
    static float deltaTime() { return Engine::Current().time().deltaTime; }
    static float unscaledDeltaTime() { return Engine::Current().time().unscaledDeltaTime; }
    static double time() { return Engine::Current().time().time; }
    static double unscaledTime() { return Engine::Current().time().unscaledTime; }
    static float timeScale() { return Engine::Current().time().timeScale; }
    static void SetTimeScale(float s) { Engine::Current().time().timeScale = s < 0 ? 0 : s; }
    static int64_t frameCount() { return Engine::Current().time().frameCount; }
};

struct Screen {
    static int width() { return static_cast<int>(Engine::Current().screenSize().x); }
    static int height() { return static_cast<int>(Engine::Current().screenSize().y); }
    static Rect safeArea() { return Engine::Current().safeArea(); }
};

}  // namespace engine
