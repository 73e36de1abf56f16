#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class Engine;

// Owns the running tweens of the current engine and advances them once per frame, after Update and the
// routines. Made on first use; dropped (with every tween, silently) when the engine is reset. One engine's
// tweens at a time: using tweens under another engine starts a fresh manager for it.
class TweenManager {
  public:
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The current engine's manager, made and hooked into its frame if needed.
    static TweenManager& Current();
    // The current engine's manager if there is one.
    static TweenManager* Existing();

    // Takes a new tween; it advances from the next frame on.
    void Add(std::shared_ptr<Tween> tween);
    // One frame. The engine calls this; exposed for tools and benchmarks.
    void Update(float deltaTime, float unscaledDeltaTime);
    // Room for this many tweens without reallocating.
    void Reserve(std::size_t count);

    // Top-level tweens that are still alive (paused and completed ones included).
    std::size_t activeCount() const;

    // Runs `act` on every live top-level tween that `match` accepts; returns how many.
    template <class Match, class Act>
    int ForEach(Match&& match, Act&& act) {
        ++busy_;
        int n = 0;
        // By index over both lists: `act` may run callbacks that add tweens.
        for (std::size_t i = 0; i < tweens_.size(); ++i) n += Visit(*tweens_[i], match, act);
        for (std::size_t i = 0; i < pending_.size(); ++i) n += Visit(*pending_[i], match, act);
        --busy_;
        if (busy_ == 0) MergePending();
        return n;
    }

  private:
    explicit TweenManager(Engine& engine);
    static void Tick(Engine& engine);

    template <class Match, class Act>
    static int Visit(Tween& t, Match& match, Act& act) {
        if (t.killed_ || t.parent_ || !match(t)) return 0;
        act(t);
        return 1;
    }
    void MergePending();
    static bool Gone(const Tween& t) { return t.killed_ || t.parent_; }

    Engine* engine_;
    std::vector<std::shared_ptr<Tween>> tweens_;
    std::vector<std::shared_ptr<Tween>> pending_;  // added while busy, merged afterwards
    int busy_ = 0;
};

}  // namespace engine
