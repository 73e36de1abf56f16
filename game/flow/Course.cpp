/*
 * Plays the drag demonstration as an endless tween sequence on the finger. The start of a round
 * resets the ghost's timer and starts the delayed light; LateUpdate then shows the ghost and keeps
 * it above the finger; the end of a round hides both. CourseManager sets sthOnFinger before it
 * starts the motion, and the overlay then owns that piece until CloseCourse returns it to the
 * pool. CloseCourse also stops the motion and the light.
 */
#include "game/flow/Course.h"

#include "engine/tween/Tween.h"
#include "framework/assets/PoolManager.h"
#include "game/board/Block.h"
#include "game/board/BlockGroup.h"
#include "game/board/GameField.h"
#include "game/data/UserGameDataManager.h"

namespace Game {

void Course::OnEnable() {
    SetDescriptionActive(false);
}

void Course::OnCourseForSingleFingerMove(engine::Vec3 startPos, engine::Vec3 endPos, float duration) {
    engine::GameObject* f = finger.get();
    if (!f) return;
    f->SetActive(true);
    engine::Tween::Rewind(f->transform());
    engine::Tween::Kill(f->transform());
    f->transform()->SetPosition(startPos);
    // The ghost stays out of sight until the round's start shows it.
    _curTime = 0;
    if (BlockGroup* ghost = sthOnFinger.get()) ghost->gameObject()->SetActive(false);
    KillFingerMove();
    // With a one-second drag a round lasts 0.6 + 1.0 + 0.5 = 2.1 seconds. The ghost appears after
    // 0.3 seconds, so it is already above the finger when the drag begins.
    fingerMoveSq = engine::Tween::Sequence();
    fingerMoveSq->InsertCallback(0, [this] { OnMoveStarted(); });
    fingerMoveSq->AppendInterval(kMoveWaitSeconds);
    auto move = engine::Tween::Move(f->transform(), endPos, duration);
    move->SetEase(engine::Ease::InOutCubic);
    fingerMoveSq->Append(move);
    fingerMoveSq->AppendInterval(kMoveRestSeconds);
    // Round and round until the guide closes: every round starts from the slot again.
    fingerMoveSq->SetLoops(-1).SetTarget(f->transform());
    fingerMoveSq->OnStepComplete([this] { OnMoveEnded(); });
}

// Without a ghost the round shows no light either, as the return comes before the coroutine
// starts.
void Course::OnMoveStarted() {
    BlockGroup* ghost = sthOnFinger.get();
    if (!ghost) return;
    ghost->gameObject()->SetActive(false);
    _curTime = 0;
    // Stops a light still waiting from the round before, so at most one is pending.
    if (_curCor) StopCoroutine(_curCor);
    _curCor = StartCoroutine(DelayLight());
}

void Course::OnMoveEnded() {
    if (BlockGroup* ghost = sthOnFinger.get()) {
        ghost->transform()->SetPosition(kGhostParked);
        ghost->gameObject()->SetActive(false);
    }
    SetLightActive(false);
}

engine::Routine Course::DelayLight() {
    co_await engine::WaitSeconds{kLightDelaySeconds};
    GameField* field = GameField::inst.get();
    // tutorialStep is -1 for the first move and 0 for the second, so the light falls on slot 0 and
    // then slot 1, the same slots the finger starts from. An index outside the tray gives no
    // light.
    const int slot = UserGameDataManager::Instance()->data.tutorialStep + 1;
    if (!field || slot < 0 || slot >= static_cast<int>(field->touchFields.size())) co_return;
    OnLight(field->touchFields[static_cast<std::size_t>(slot)]->position());
}

void Course::OnLight(engine::Vec3 pos) {
    engine::ParticleSystem* light = particle.get();
    if (!light) return;
    // Placed and activated before Play, so the effect starts at the slot and not at its former
    // position.
    light->transform()->SetPosition(pos);
    SetLightActive(true);
    light->Play();
}

void Course::SetLightActive(bool active) {
    if (engine::ParticleSystem* light = particle.get()) light->gameObject()->SetActive(active);
}

void Course::LateUpdate() {
    BlockGroup* ghost = sthOnFinger.get();
    if (!ghost) return;
    if (ghost->gameObject()->activeSelf() && finger)
        ghost->transform()->SetPosition(finger->transform()->position() + kGhostAboveFinger);
    // Time runs just while there is a ghost. Up to and including 0.3 seconds it is forced hidden,
    // even if something else has shown it.
    _curTime += engine::Time::deltaTime();
    if (_curTime <= kGhostHiddenSeconds) {
        ghost->gameObject()->SetActive(false);
        return;
    }
    if (!ghost->gameObject()->activeSelf()) {
        // It appears where the finger is now, not where it was hidden.
        if (finger) ghost->transform()->SetPosition(finger->transform()->position() + kGhostAboveFinger);
        ghost->gameObject()->SetActive(true);
    }
    ghost->SetCubeUp();
}

// May be called with nothing running, as each reference is tested first; CourseManager does so
// before it restarts the guide.
void Course::CloseCourse() {
    if (engine::GameObject* f = finger.get()) {
        f->SetActive(false);
        engine::Tween::Kill(f->transform());
    }
    KillFingerMove();
    if (mask) mask->SetActive(false);
    SetLightActive(false);
    SetDescriptionActive(false);
    DestroyGhost();
    if (_curCor) StopCoroutine(_curCor);
    _curCor = {};
}

void Course::KillFingerMove() {
    if (!fingerMoveSq) return;
    // The rewind has to come while the sequence is still alive. Dropping the pointer afterwards
    // turns a second call into a no-op.
    fingerMoveSq->Rewind();
    fingerMoveSq->Kill();
    fingerMoveSq.reset();
}

void Course::SetDescriptionActive(bool active) {
    if (!txtDesc) return;
    if (engine::Transform* panel = txtDesc->transform()->parent()) panel->gameObject()->SetActive(active);
}

// The ghost is a pooled piece like the tray's: its blocks go back to the pool, then the piece.
void Course::DestroyGhost() {
    BlockGroup* ghost = sthOnFinger.get();
    // Cleared before recycling, so the overlay no longer holds a piece that the pool may hand out
    // again.
    sthOnFinger = nullptr;
    if (!ghost) return;
    // Blocks that are no longer children of the ghost are left alone, as something else may hold
    // them by now.
    for (Block* b : ghost->cubes)
        if (b && b->transform()->IsChildOf(ghost->transform()))
            TarnFramework::PoolMgrExternal::Recycle(b->gameObject());
    // Otherwise the pooled piece would keep pointers to blocks that may be in use elsewhere.
    ghost->cubes.clear();
    TarnFramework::PoolMgrExternal::Recycle(ghost->gameObject());
}

// The sequence loops without end and its callbacks hold `this`, so it must not outlive the
// component.
void Course::OnDestroy() {
    KillFingerMove();
}

}  // namespace Game
