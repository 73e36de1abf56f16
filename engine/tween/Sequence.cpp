/*
 * Lays child tweens and callbacks out in time order and plays them from a single playhead. The
 * building calls place entries and stretch the duration; during play the base class hands Apply an
 * eased progress, which becomes seconds for MovePlayhead. That moves the children forwards in
 * start order or backwards in reverse, firing callbacks on the way forwards. Callbacks may kill or
 * rewind the sequence itself, so each pass carries the epoch it began with and gives up once
 * interrupted.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

Sequence::Sequence() : Tween(0) {
    SetEase(Ease::Linear);
    // The HUD's sequences hold three tweens; four fill two of the small pool's granules, one block
    // instead of three as the list grows.
    children_.reserve(4);
}

// ---- building ----

bool Sequence::Editable() const {
    // Playback holds a reference to the current child while user callbacks run, so an insertion at
    // that point could move the list under it.
    if (IsActive() && !IsStarted()) return true;
    LogLine("Sequence: changed after it started or died; ignored");
    return false;
}

bool Sequence::Accepts(const std::shared_ptr<Tween>& t) const {
    if (!Editable()) return false;
    if (!t || t.get() == this || !t->IsActive() || t->IsNested() || t->IsStarted()) {
        LogLine("Sequence: a child must be a live tween that has not started and is in no sequence; ignored");
        return false;
    }
    return true;
}

void Sequence::Extend(double end) {
    SetDurationSeconds(std::max(DurationSeconds(), end));
}

void Sequence::Place(std::shared_ptr<Tween> t, double start) {
    // An endless child would never reach an end. Both counts change because Rewind copies
    // configuredLoops_ back into loops_.
    if (t->loops_ < 0) t->loops_ = t->configuredLoops_ = 1;
    // From here on the child's own Play, Pause, Rewind, Complete and Kill return early.
    t->parent_ = this;
    t->playing_ = false;
    // Measured once, so the child's delay and loops have to be set before it is added.
    const double length = t->SlotLength();
    // Finds the first later start: among 0, 1, 1, 2 a new 1 goes before the 2. ForwardChildren
    // needs this order to stop early.
    auto at = std::upper_bound(children_.begin(), children_.end(), start,
                               [](double s, const Child& c) { return s < c.start; });
    children_.insert(at, Child{std::move(t), start, length});
    lastStart_ = start;
    Extend(start + length);
}

// lastStart_ moves along with the entries, so a later Join still lines up with the same tween.
void Sequence::Shift(double seconds) {
    for (Child& c : children_) c.start += seconds;
    for (Cue& c : cues_) c.time += seconds;
    lastStart_ += seconds;
    SetDurationSeconds(DurationSeconds() + seconds);
}

Sequence& Sequence::Append(std::shared_ptr<Tween> t) {
    if (Accepts(t)) Place(std::move(t), DurationSeconds());
    return *this;
}

Sequence& Sequence::Join(std::shared_ptr<Tween> t) {
    // Uses the last tween's start, not the current end: after a 1 s Append at 0 and a 1 s
    // interval, the joined tween starts at 0. In an empty sequence it also starts at 0.
    if (Accepts(t)) Place(std::move(t), lastStart_);
    return *this;
}

Sequence& Sequence::Insert(float time, std::shared_ptr<Tween> t) {
    if (Accepts(t)) {
        const double last = lastStart_;
        Place(std::move(t), std::max(0.0f, time));
        lastStart_ = last;  // Join still refers to the last appended tween
    }
    return *this;
}

Sequence& Sequence::Prepend(std::shared_ptr<Tween> t) {
    if (Accepts(t)) {
        // Room is made before placing: prepending 2 s to a 1 s sequence moves its content to 2..3,
        // and the new tween takes 0..2.
        Shift(t->SlotLength());
        Place(std::move(t), 0);
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (Editable()) SetDurationSeconds(DurationSeconds() + std::max(0.0f, seconds));
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (Editable()) Shift(std::max(0.0f, seconds));
    return *this;
}

Sequence& Sequence::InsertCallback(float time, Callback fn) {
    if (!Editable() || !fn) return *this;
    const double at = std::max(0.0f, time);
    auto pos =
        std::upper_bound(cues_.begin(), cues_.end(), at, [](double t, const Cue& c) { return t < c.time; });
    cues_.insert(pos, Cue{at, std::move(fn)});
    // A callback beyond the last tween lengthens the sequence, so the playhead can reach it.
    Extend(at);
    return *this;
}

Sequence& Sequence::AppendCallback(Callback fn) {
    return InsertCallback(static_cast<float>(DurationSeconds()), std::move(fn));
}

Sequence& Sequence::PrependCallback(Callback fn) {
    return InsertCallback(0, std::move(fn));
}

// ---- playing ----

void Sequence::Apply(double t, const Motion& step) {
    // Incremental loops replay like Restart: a timeline has no single value to carry on from.
    MovePlayhead(std::clamp(t, 0.0, 1.0) * DurationSeconds(), step.fire, step.backward);
}

// Silently takes the children back to their starts and sets freshStart_, so callbacks at time 0
// fire again in the next loop.
void Sequence::OnLoopRestart() {
    MovePlayhead(0, false, true);
}

void Sequence::MovePlayhead(double to, bool fire, bool backward) {
    const uint32_t e = epoch();
    const double from = playhead_;
    if (backward || to < from) {
        if (!BackwardChildren(to, fire, e)) return;
        playhead_ = to;
        freshStart_ = to <= 0;
        return;
    }
    if (fire) {
        // A cue exactly at the old playhead fired on the previous move, unless the playhead is
        // fresh at 0. Going from 0.5 to 1 skips a cue at 0.5 and fires one at 1.
        const bool includeFrom = freshStart_;
        freshStart_ = false;
        for (std::size_t i = 0; i < cues_.size(); ++i) {
            const double at = cues_[i].time;
            if (at > to) break;
            if (at < from || (at == from && !includeFrom)) continue;
            // Everything before the cue is in place when it fires; tweens starting at its time start after
            // it, so that they capture what the callback set up.
            if (!ForwardChildren(at, fire, e, false)) return;
            playhead_ = at;
            // cues_ stays put meanwhile: it cannot be edited once started and is released only between
            // frames.
            cues_[i].fn();
            // A callback that rewound the sequence has already moved playhead_; carrying on would
            // overwrite that.
            if (Interrupted(e)) return;
        }
    }
    if (!ForwardChildren(to, fire, e, true)) return;
    playhead_ = to;
}

bool Sequence::ForwardChildren(double to, bool fire, uint32_t e, bool startingAtTo) {
    for (std::size_t i = 0; i < children_.size(); ++i) {
        Child& c = children_[i];
        if (c.start > to || (c.start == to && !startingAtTo)) break;
        Tween& t = *c.tween;
        if (!t.IsActive()) continue;
        // Capping at the length brings a child to its exact end when a frame jumps past it: start
        // 2, length 1, playhead 5 gives 1. Finished children get the same value again and return
        // early.
        t.NestedGoto(std::min(to - c.start, c.length), fire, false);
        if (Interrupted(e)) return false;
    }
    return true;
}

bool Sequence::BackwardChildren(double to, bool fire, uint32_t e) {
    // Runs in reverse so that when several children drive one value, the earliest has the last
    // word.
    for (std::size_t i = children_.size(); i-- > 0;) {
        Child& c = children_[i];
        Tween& t = *c.tween;
        // A child that never started has captured no start values to go back to.
        if (!t.IsActive() || !t.IsStarted()) continue;
        if (to <= 0)
            t.NestedRewind(fire);
        else
            t.NestedGoto(std::clamp(to - c.start, 0.0, c.length), fire, true);
        if (Interrupted(e)) return false;
    }
    return true;
}

void Sequence::OnKilled(bool silent) {
    // DoKill rather than Kill, which ignores tweens that have a parent.
    for (Child& c : children_) c.tween->DoKill(silent);
}

void Sequence::ReleaseResources() {
    for (Child& c : children_) c.tween->ReleaseAll();
    children_.clear();
    cues_.clear();
}

}  // namespace engine
