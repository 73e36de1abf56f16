/*
 * Plays one tip as a tween sequence lasting 2.5 s: 0.5 s of rise and fade-in, 1 s of hold, 1 s of
 * fade-out.
 */
#include "framework/ui/TipText.h"

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace TarnFramework {

void TipText::Show(const std::string& text) {
    if (label) label->text = text;
    engine::CanvasGroup* g = group.get();
    if (!g) return;
    engine::Transform* t = g->transform();
    // A tip still showing gives way: its rise is undone so the new one starts from the same place.
    if (engine::Tween::Kill(static_cast<const void*>(g)) > 0 && hasRest_) t->SetLocalPosition(rest_);
    // Taken once, before the first rise, so later tips cannot mistake a raised position for the
    // resting one.
    if (!hasRest_) {
        rest_ = t->localPosition();
        hasRest_ = true;
    }
    g->alpha = 0;
    gameObject()->SetActive(true);
    auto getAlpha = [g] { return g->alpha; };
    auto setAlpha = [g](float a) { g->alpha = a; };
    auto seq = engine::Tween::Sequence();
    seq->Append(engine::Tween::To(getAlpha, setAlpha, 1.0f, 0.5f));
    auto rise = engine::Tween::LocalMove(t, {0, 50, 0}, 0.5f);
    rise->SetRelative();
    seq->Join(rise);
    seq->AppendInterval(1.0f);
    seq->Append(engine::Tween::To(getAlpha, setAlpha, 0.0f, 1.0f));
    // A Ref rather than a bare pointer, so the completion can tell when the tip has been
    // destroyed.
    engine::Ref<TipText> self(this);
    seq->OnComplete([self] {
        if (!self) return;
        if (self->group) self->group->transform()->SetLocalPosition(self->rest_);
        self->gameObject()->SetActive(false);
    });
    // The id must match the key given to Kill above, or a new tip could not stop the old one.
    seq->SetUpdate(true).SetTarget(g).SetId(static_cast<const void*>(g));
}

}  // namespace TarnFramework
