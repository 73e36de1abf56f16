// The combo marker and the floating points keep clear of the score label, even for a clear along the top
// row right under it, and the HUD speaks the interface's language.
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/popups/PopupManager.h"
#include "game/board/CrushEffects.h"
#include "game/screens/GameUIManager.h"
#include "game/screens/PassBorderUI.h"
#include "tests/game/support/GameFixture.h"

namespace {

// Screen rect of the lines a label lays out (its ink, give or take the line's leading).
engine::Rect InkRect(engine::Text& t) {
    engine::RectTransform* rt = engine::RectTransform::Of(t.gameObject());
    const engine::Rect box = rt->rect();
    const engine::Vec2 size = t.PreferredSize();
    using A = engine::Text::Anchor;
    const bool left =
        t.alignment == A::UpperLeft || t.alignment == A::MiddleLeft || t.alignment == A::LowerLeft;
    const bool right =
        t.alignment == A::UpperRight || t.alignment == A::MiddleRight || t.alignment == A::LowerRight;
    const float x = left ? box.x : right ? box.xMax() - size.x : box.center().x - size.x / 2;
    const float y = box.center().y - size.y / 2;
    const engine::Affine2D toScreen = rt->LocalToScreen();
    const engine::Vec2 a = toScreen.Apply({x, y}), b = toScreen.Apply({x + size.x, y + size.y});
    return engine::Rect::MinMax(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                                std::max(a.y, b.y));
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

bool HasLatinLetters(const std::string& s) {
    return std::any_of(s.begin(), s.end(),
                       [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
}

class HudLayoutTest : public GameFixture {};

// Row 0 (the top one) and column 3 lack square 3, with a combo going: one block there clears two lines under
// the score, shows the marker, then the points and their praise.
TEST_F(HudLayoutTest, ComboMarkerAndPointsOfATopRowClearStayOffTheScore) {
    Store("UserGameData", kVeteran);
    Store("GameSaveData",
          SavedGame(Join(Row(0, {3}), Col(3, {0})), {1, 1, 1}, 120, R"(, "continueCrush": 2)"));
    Launch();
    engine::Text* score = Game::GameUIManager::inst->curScore.get();
    ASSERT_TRUE(score);
    Drag(0, 3);
    ASSERT_EQ(Save().continueCrush, 3);
    bool sawMarker = false, sawPoints = false, sawPraise = false;
    std::vector<std::string> texts;
    for (int frame = 0; frame < 200; ++frame) {
        const engine::Rect scoreInk = InkRect(*score);
        auto check = [&](engine::Text* t, bool& seen) {
            if (!t || !t->isActiveAndEnabled() || t->text.empty()) return;
            seen = true;
            texts.push_back(t->text);
            EXPECT_FALSE(Overlap(InkRect(*t), scoreInk))
                << "\"" << t->text << "\" covers the score in frame " << frame;
        };
        for (auto* marker : app_->engine().FindObjectsOfType<Game::CrushCombo>()) {
            std::vector<engine::Text*> labels;
            marker->gameObject()->GetComponentsInChildren<engine::Text>(labels);
            for (auto* t : labels) check(t, sawMarker);
        }
        for (auto* points : app_->engine().FindObjectsOfType<Game::CrushScore>()) {
            check(points->score.get(), sawPoints);
            for (auto& praise : points->commentSG) {
                std::vector<engine::Text*> labels;
                if (praise) praise->gameObject()->GetComponentsInChildren<engine::Text>(labels);
                for (auto* t : labels) check(t, sawPraise);
            }
        }
        Frames(1);
    }
    EXPECT_TRUE(sawMarker && sawPoints && sawPraise) << sawMarker << sawPoints << sawPraise;
    for (const std::string& t : texts) EXPECT_FALSE(HasLatinLetters(t)) << "\"" << t << "\" is not Chinese";
}

// A popup and its dimmer come over the HUD: the score's white ink is dimmed while the game-over popup shows.
TEST_F(HudLayoutTest, PopupsAreDrawnOverTheHud) {
    Store("UserGameData", kVeteran);
    Store("GameSaveData", SavedGame({}, {1, 1, 1}, 888));
    Launch();
    // The settings button's white gear, in the corner that only the popup's dimmed backdrop covers.
    engine::GameObject* settings = engine::GameObject::Find("btnSetting");
    ASSERT_TRUE(settings);
    auto brightest = [&] {
        const engine::Image img = app_->display()->ReadPixels();
        const engine::Rect r = engine::RectTransform::Of(settings)->ScreenRect();
        int best = 0;
        for (int y = static_cast<int>(img.height() - r.yMax()); y < img.height() - r.yMin(); ++y)
            for (int x = static_cast<int>(r.xMin()); x < r.xMax(); ++x) {
                const engine::Rgba8 p = img.GetPixel(x, y);
                best = std::max(best, (p.r * 77 + p.g * 150 + p.b * 29) >> 8);
            }
        return best;
    };
    const int bare = brightest();
    ASSERT_GT(bare, 200);
    ASSERT_TRUE(TarnFramework::PopupManager::Instance()->Show<Game::PassBorderUI>());
    Wait(0.8);
    EXPECT_LT(brightest(), bare * 3 / 4);
}

}  // namespace
