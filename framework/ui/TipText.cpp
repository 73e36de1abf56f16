#include "framework/ui/TipText.h"

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace TarnFramework {

void TipText::Show(const std::string& text) {
    if (label) label->text = text;
    engine::CanvasGroup* g = group.get();
    if (!g) return;
    g->alpha = 0;
    gameObject()->SetActive(true);
    // The last tip's fade goes back to its start and then away: a rewound tween would stay alive, paused.
    engine::Tween::Rewind(g);
    engine::Tween::Kill(g);
    engine::Transform* t = g->transform();
    auto getAlpha = [g] { return g->alpha; };
    auto setAlpha = [g](float a) { g->alpha = a; };
    auto seq = engine::Tween::Sequence();
    seq->Append(engine::Tween::To(getAlpha, setAlpha, 1.0f, 0.5f));
    auto rise = engine::Tween::LocalMove(t, {0, 50, 0}, 0.5f);
    rise->SetRelative();
    seq->Join(rise);
    seq->AppendInterval(1.0f);
    seq->Append(engine::Tween::To(getAlpha, setAlpha, 0.0f, 1.0f));
    seq->SetUpdate(true).SetTarget(g).SetId(static_cast<const void*>(g));
}

}  // namespace TarnFramework
