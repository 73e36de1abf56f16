// The leaderboard button's marks: a notice dot at its corner ("reward": a prize waits, "refresh": the weekly
// board started afresh), the rank's arrow below it, and a finger pointing at it until the first opening.
#include "app/art/RankArt.h"
#include "app/templates/RankTemplates.h"
#include "app/templates/RankWidgets.h"
#include "engine/scene/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "framework/ui/SkeletalAutoPlay.h"
#include "game/rank/RankButton.h"

namespace app {
namespace {
using namespace rank_ui;

std::shared_ptr<const engine::AnimationClip> NoticeClip(bool urgent) {
    auto c = std::make_shared<engine::AnimationClip>();
    c->duration = urgent ? 0.7f : 1.6f;
    c->loop = true;
    const float big = urgent ? 1.25f : 1.1f;
    c->Track("", engine::ClipChannel::Scale)
        .Key(0, 1, engine::Ease::InOutSine)
        .Key(0.5f, big, engine::Ease::InOutSine)
        .Key(1, 1);
    return c;
}

// Each clip sets the alpha of both arrows, so switching clips also hides the arrow of the other
// direction. The position keys are absolute, so `y` must be the node's own height: with y = -36
// the up clip moves to -31 and back.
std::shared_ptr<const engine::AnimationClip> ArrowClip(bool up, float y) {
    auto c = std::make_shared<engine::AnimationClip>();
    c->duration = 0.9f;
    c->loop = true;
    GraphicAlpha(*c, "up").Key(0, up ? 1.f : 0.f);
    GraphicAlpha(*c, "down").Key(0, up ? 0.f : 1.f);
    c->Track("", engine::ClipChannel::PositionY)
        .Key(0, y, engine::Ease::InOutSine)
        .Key(0.5f, y + (up ? 5.f : -5.f), engine::Ease::InOutSine)
        .Key(1, y);
    return c;
}

// The object must already have a SkeletonAnimation, since the lookup is used unchecked, and
// `first` must name a clip added to it.
TarnFramework::UiSkeletalAutoPlay* AutoPlay(engine::GameObject* obj, const char* first) {
    auto* anim = obj->GetComponent<engine::SkeletonAnimation>();
    anim->startingAnimation = first;
    anim->startingLoop = true;
    return obj->AddComponent<TarnFramework::UiSkeletalAutoPlay>();
}

}  // namespace

void AttachRankButton(engine::GameObject& button) {
    const RankArt& art = RankArt::Get();
    RectTransform* r = RectTransform::Of(&button);
    const Vec2 size = r->sizeDelta;
    const bool wasActive = button.activeSelf();
    button.SetActive(false);  // the marks' hooks run once they are complete

    // At 0.36 of the size from the centre, a 100 x 100 button has its dot at (36, 36), a little
    // inside the corner at (50, 50).
    engine::UiImage* dot = Image(r, "redTip", art.notice, {36, 36}, {size.x * 0.36f, size.y * 0.36f});
    dot->gameObject()->AddComponent<engine::SkeletonAnimation>()->AddClip("reward", NoticeClip(true));
    dot->gameObject()->GetComponent<engine::SkeletonAnimation>()->AddClip("refresh", NoticeClip(false));
    auto* redTip = AutoPlay(dot->gameObject(), "refresh");
    dot->gameObject()->SetActive(false);

    // Shared by the node's position and both clips; changing only one would make the arrows jump
    // when a clip starts.
    const float arrowY = -size.y * 0.36f;
    RectTransform* mark = Node(r, "upDown", {26, 32}, {size.x * 0.36f, arrowY});
    Image(mark, "up", art.upArrow, {26, 32});
    Image(mark, "down", art.downArrow, {26, 32});
    auto* arrows = mark->gameObject()->AddComponent<engine::SkeletonAnimation>();
    arrows->AddClip("up", ArrowClip(true, arrowY));
    arrows->AddClip("down", ArrowClip(false, arrowY));
    auto* upDown = AutoPlay(mark->gameObject(), "up");
    mark->gameObject()->SetActive(false);

    // For a button 100 high this is -75, so the 70-high finger spans -110 to -40 and overlaps the
    // button's lower edge by 10.
    const float fingerY = -size.y * 0.75f;
    engine::UiImage* hand = Image(r, "finger", art.finger, {70, 70}, {size.x * 0.2f, fingerY});
    auto* bob = hand->gameObject()->AddComponent<engine::SkeletonAnimation>();
    bob->AddClip("tap", BobClip(0.8f, fingerY, -14));
    bob->startingAnimation = "tap";
    bob->startingLoop = true;
    hand->gameObject()->SetActive(false);

    // Added last, so that the pointers it needs exist and are stored before the button is
    // activated again.
    auto* behaviour = button.AddComponent<Game::RankButton>();
    behaviour->redTip = redTip;
    behaviour->upDown = upDown;
    behaviour->finger = hand->gameObject();
    if (auto* b = button.GetComponent<engine::Button>())
        b->onClick.Add([behaviour] { behaviour->OnClick(); }, behaviour);
    // Restores the state found on entry; a button that was hidden stays hidden.
    button.SetActive(wasActive);
}

}  // namespace app
