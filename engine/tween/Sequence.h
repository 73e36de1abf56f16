#pragma once
#include <memory>
#include <vector>

#include "engine/core/SmallPool.h"
#include "engine/tween/Tween.h"

namespace engine {

// Tweens and callbacks laid out on a timeline and played as one tween (it loops, eases and is controlled
// as a whole). Build it before it starts; a tween put in a sequence is then controlled only by it.
// Each child takes its delay plus all of its loops (an endless child plays once).
//
// Children start when the playhead reaches them, so a child captures its start values only then: a move
// appended after another move starts from where the first one ended. Callbacks fire when the playhead
// passes them going forwards (again on every loop; a yoyo's backward half fires none), before the tweens
// that start at the same time. Linear by default.
class Sequence final : public Tween {
  public:
    Sequence();

    // After everything so far.
    Sequence& Append(std::shared_ptr<Tween> tween);
    // Together with the last appended or prepended tween.
    Sequence& Join(std::shared_ptr<Tween> tween);
    // At `time` seconds.
    Sequence& Insert(float time, std::shared_ptr<Tween> tween);
    // Before everything so far, pushing it later.
    Sequence& Prepend(std::shared_ptr<Tween> tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(Callback fn);
    Sequence& InsertCallback(float time, Callback fn);
    Sequence& PrependCallback(Callback fn);

    std::size_t childCount() const { return children_.size(); }

  protected:
    void Apply(double t, const Motion& step) override;
    void OnLoopRestart() override;
    void OnKilled(bool silent) override;
    void ReleaseResources() override;

  private:
    struct Child {
        std::shared_ptr<Tween> tween;
        double start;
        double length;
    };
    struct Cue {
        double time;
        Callback fn;
    };

    bool Accepts(const std::shared_ptr<Tween>& tween) const;
    bool Editable() const;
    void Place(std::shared_ptr<Tween> tween, double start);
    void Shift(double seconds);
    void MovePlayhead(double to, bool fire, bool backward);
    bool ForwardChildren(double to, bool fire, uint32_t epoch, bool startingAtTo);
    bool BackwardChildren(double to, bool fire, uint32_t epoch);
    void Extend(double end);

    // From the small pool, like the sequences themselves.
    std::vector<Child, SmallPoolAllocator<Child>> children_;  // by start time, ties in the order added
    std::vector<Cue, SmallPoolAllocator<Cue>> cues_;          // by time, ties in the order added
    double lastStart_ = 0;
    double playhead_ = 0;
    bool freshStart_ = true;  // the playhead sits at 0 and cues there have not fired
};

}  // namespace engine
