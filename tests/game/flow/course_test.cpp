// The two-move lesson of a first game, played through the real input path.
#include "game/flow/Course.h"
#include "framework/popups/PopupManager.h"
#include "game/board/BlockGroupDataService.h"
#include "game/flow/CourseManager.h"
#include "game/rewards/RedEnvelopeBorderForFirst.h"
#include "platform/TrackManager.h"
#include "tests/game/support/GameFixture.h"

using namespace Game;

namespace {

class CourseTest : public GameFixture {
  protected:
    // The game scene with the simulated host set up by a file.
    void LaunchWithHost(const std::filesystem::path& host) {
        Launch(7, [&](app::Options& o) { o.hostFile = host; });
    }
    CourseManager& Lesson() { return *CourseManager::Instance(); }
    Course* Guide() { return Lesson().course.get(); }
    bool FingerShown() {
        Course* guide = Guide();
        return guide && guide->finger && guide->finger->activeInHierarchy() && guide->fingerMoveSq;
    }
    // Squares holding a block, by colour; -1 for empty.
    std::vector<int> Colours() {
        std::vector<int> out;
        for (Square* sq : Field().GetSquares())
            out.push_back(sq->block ? static_cast<int>(sq->block->originColorType) : -1);
        return out;
    }
    std::vector<int> OpenSquares() {
        std::vector<int> ids;
        for (Square* sq : Field().GetSquares())
            if (sq->isCanPut) ids.push_back(sq->id);
        return ids;
    }
    std::vector<int> TrayShapes() {
        std::vector<int> ids;
        for (BlockGroup* g : Field().GetCubeGroup()) ids.push_back(g->Data.id);
        return ids;
    }
    std::vector<int> GuideSteps() {
        std::vector<int> steps;
        for (auto& e : TrackManager::events())
            if (e.name == "guide") steps.push_back(e.json["guide_step"].get<int>());
        return steps;
    }
    static bool Touchable(BlockGroup* g) { return g && g->blockGroupBox2D && g->blockGroupBox2D->enabled(); }
    // The board of the first move: rows 3, 4 and 5 (blue, green, orange) with a gap in column 3.
    static std::vector<int> FirstLayout() {
        std::vector<int> c(64, -1);
        for (int row = 3; row <= 5; ++row)
            for (int col = 0; col < 8; ++col)
                if (col != 3) c[static_cast<std::size_t>(row * 8 + col)] = row - 3;
        return c;
    }
    // The board of the second move: columns 3 to 6 (blue, green, orange, pink) and row 3 (purple) with the
    // gap where they cross.
    static std::vector<int> SecondLayout() {
        std::vector<int> c(64, -1);
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 8; ++col) {
                const bool inColumns = col >= 3 && col <= 6;
                if (row == 3 && !inColumns) c[static_cast<std::size_t>(row * 8 + col)] = 4;
                if (row != 3 && inColumns) c[static_cast<std::size_t>(row * 8 + col)] = col - 3;
            }
        return c;
    }
};

TEST_F(CourseTest, AFirstGameTeachesTwoMovesThatClearThreeThenFiveLinesForNoPoints) {
    Launch();
    EXPECT_EQ(User().tutorialStep, -1);
    EXPECT_EQ(Colours(), FirstLayout());
    EXPECT_EQ(TrayShapes(), (std::vector<int>{4, 17, 9}));
    EXPECT_EQ(OpenSquares(), (std::vector<int>{27, 35, 43}));
    EXPECT_TRUE(Touchable(Slot(0)));
    EXPECT_FALSE(Touchable(Slot(1)));
    EXPECT_FALSE(Touchable(Slot(2)));
    EXPECT_TRUE(FingerShown());

    Drag(0, 27);
    EXPECT_EQ(Field().GetBlockCrush().row, 3);
    EXPECT_EQ(Field().GetBlockCrush().col, 0);
    EXPECT_EQ(User().tutorialStep, 0);
    EXPECT_EQ(GuideSteps(), std::vector<int>{0});
    EXPECT_TRUE(Played("kCombo0"));
    Frames(2);
    EXPECT_EQ(Colours(), SecondLayout());
    EXPECT_EQ(OpenSquares(), (std::vector<int>{27, 28, 29, 30}));
    EXPECT_TRUE(Touchable(Slot(1)));
    EXPECT_FALSE(Touchable(Slot(2)));
    EXPECT_TRUE(FingerShown());

    Drag(1, 27);
    EXPECT_EQ(Field().GetBlockCrush().row, 1);
    EXPECT_EQ(Field().GetBlockCrush().col, 4);
    EXPECT_EQ(Filled(), 0);
    EXPECT_EQ(Save().curScore, 0);
    EXPECT_EQ(Save().continueCrush, -1);
    EXPECT_EQ(Save().totalCrush, 0);
    EXPECT_EQ(User().totalScore, 0);
    EXPECT_EQ(User().tutorialStep, 1);
    EXPECT_EQ(User().courseFlags[1], 1);
    EXPECT_EQ(GuideSteps(), (std::vector<int>{0, 1}));
    EXPECT_EQ(HostCalls("AdManager.showBanner(0)"), 1);
    EXPECT_EQ(OpenSquares().size(), 64u);
    EXPECT_FALSE(FingerShown());
    // Three fresh pieces from the refresh set, every one of them playable.
    const auto refreshSet = BlockGroupDataService::Instance()->GetRefreshGroup();
    ASSERT_EQ(Field().GetCubeGroup().size(), 3u);
    for (BlockGroup* g : Field().GetCubeGroup()) {
        EXPECT_TRUE(Touchable(g));
        EXPECT_TRUE(std::any_of(refreshSet.begin(), refreshSet.end(), [g](const BlockGroupData* s) {
            return s->id == g->Data.id;
        })) << g->Data.id;
    }
    // The lesson is recorded: a relaunch plays the real game.
    const engine::Json stored = StoredJson("UserGameData");
    EXPECT_EQ(stored["tutorialStep"].get<int>(), 1);
    EXPECT_EQ(stored["courseFlags"][1].get<int>(), 1);
}

TEST_F(CourseTest, AWrongDropRestartsTheGuideAndOnlyThePieceToMoveCanBeTaken) {
    Launch();
    Wait(1.0);  // the guide is mid-move
    // Anywhere but the gap: the piece goes back and the guide starts again from the slot.
    Drag(0, 0);
    Wait(0.4);
    EXPECT_EQ(Colours(), FirstLayout());
    EXPECT_EQ(TrayShapes(), (std::vector<int>{4, 17, 9}));
    EXPECT_EQ(User().tutorialStep, -1);
    EXPECT_TRUE(FingerShown());
    EXPECT_NEAR(Slot(0)->transform()->localPosition().x, 0, 1e-4);
    EXPECT_NEAR(Slot(0)->transform()->localPosition().y, 0, 1e-4);
    // The pieces only shown do not come up from the tray.
    for (int slot : {1, 2}) {
        const engine::Vec3 before = Slot(slot)->transform()->position();
        Drag(slot, 27);
        EXPECT_EQ(Slot(slot)->transform()->position(), before) << slot;
        EXPECT_EQ(Colours(), FirstLayout());
        EXPECT_TRUE(FingerShown());
    }
    EXPECT_TRUE(GuideSteps().empty());
}

TEST_F(CourseTest, TheFingerDragsTheGhostFromTheSlotToTheDropPointAndTheSlotLightsUp) {
    Launch();
    Course* guide = Guide();
    ASSERT_TRUE(guide);
    const engine::Vec3 slot = Field().touchFields[0]->position();
    const engine::Vec3 target = Sq(59)->transform()->position();
    auto finger = [&] { return guide->finger->transform()->position(); };
    auto light = [&] { return guide->particle.get(); };
    Wait(0.2);
    EXPECT_NEAR(finger().x, slot.x, 1e-3);
    EXPECT_NEAR(finger().y, slot.y, 1e-3);
    BlockGroup* ghost = guide->sthOnFinger.get();
    ASSERT_TRUE(ghost);
    EXPECT_FALSE(ghost->gameObject()->activeSelf());  // it appears once the piece would be picked up
    EXPECT_FALSE(light()->gameObject()->activeInHierarchy());
    Wait(0.3);
    EXPECT_TRUE(ghost->gameObject()->activeSelf());
    EXPECT_TRUE(light()->gameObject()->activeInHierarchy());
    EXPECT_NEAR(light()->transform()->position().x, slot.x, 1e-3);
    EXPECT_EQ(ghost->Data.id, 4);
    EXPECT_FALSE(Touchable(ghost));
    EXPECT_NEAR(ghost->cubes.front()->spRenderer->color.a, 0.7f, 1e-3);
    // Halfway through the move the finger is between the slot and the drop point, the ghost above it.
    Wait(0.6);
    EXPECT_GT(finger().y, slot.y + 0.2f);
    EXPECT_LT(finger().y, target.y - 0.2f);
    Frames(1);
    EXPECT_NEAR(ghost->transform()->position().y, finger().y + 1.17f, 1e-3);
    // At the end of the move the ghost's blocks lie over the gap.
    Wait(0.6);
    EXPECT_NEAR(finger().x, target.x, 1e-3);
    EXPECT_NEAR(finger().y, target.y, 1e-3);
    for (std::size_t k = 0; k < ghost->cubes.size(); ++k) {
        const engine::Vec3 square = Sq(27 + 8 * static_cast<int>(k))->transform()->position();
        EXPECT_NEAR(ghost->cubes[k]->transform()->position().y, square.y, 0.02f) << k;
        EXPECT_NEAR(ghost->cubes[k]->transform()->position().x, square.x, 0.02f) << k;
    }
    // Then it starts over from the slot, light off until the piece is taken again.
    Wait(0.5);
    EXPECT_NEAR(finger().y, slot.y, 1e-3);
    EXPECT_FALSE(light()->gameObject()->activeInHierarchy());
    EXPECT_FALSE(ghost->gameObject()->activeSelf());
    // Touching the piece closes the guide; the ghost goes back to the pool.
    app::BoardDriver driver(app_->automation());
    ASSERT_FALSE(driver.Press(0));
    Frames(1);
    EXPECT_FALSE(FingerShown());
    EXPECT_FALSE(guide->sthOnFinger);
    EXPECT_FALSE(ghost->gameObject()->activeInHierarchy());
    driver.Release();
}

TEST_F(CourseTest, QuittingDuringTheLessonStartsItAgainFromTheFirstMove) {
    Launch();
    Drag(0, 27);
    ASSERT_EQ(User().tutorialStep, 0);
    Frames(2);  // the second layout is up
    Quit();
    // The lesson's board is not a game to resume.
    engine::Json stored = StoredJson("GameSaveData");
    EXPECT_TRUE(stored["squareData"].empty()) << engine::DumpJson(stored["squareData"]);
    EXPECT_TRUE(stored["blockData"].empty()) << engine::DumpJson(stored["blockData"]);
    Launch(8);
    EXPECT_EQ(User().tutorialStep, -1);
    EXPECT_EQ(Colours(), FirstLayout());
    EXPECT_EQ(TrayShapes(), (std::vector<int>{4, 17, 9}));
    EXPECT_EQ(OpenSquares(), (std::vector<int>{27, 35, 43}));
    Drag(0, 27);
    Frames(2);
    Drag(1, 27);
    EXPECT_EQ(User().courseFlags[1], 1);
}

TEST_F(CourseTest, TheSecondMoveIsShownFromTheSecondSlotToTheGapOfTheColumns) {
    Launch();
    Drag(0, 27);
    Frames(2);
    Course* guide = Guide();
    ASSERT_TRUE(guide);
    const engine::Vec3 slot = Field().touchFields[1]->position();
    const engine::Vec3 target = (Sq(44)->transform()->position() + Sq(45)->transform()->position()) * 0.5f;
    auto finger = [&] { return guide->finger->transform()->position(); };
    Wait(0.4);  // still resting on the slot, which is lit
    EXPECT_NEAR(finger().x, slot.x, 1e-3);
    EXPECT_NEAR(finger().y, slot.y, 1e-3);
    ASSERT_TRUE(guide->particle->gameObject()->activeInHierarchy());
    EXPECT_NEAR(guide->particle->transform()->position().x, slot.x, 1e-3);
    ASSERT_TRUE(guide->sthOnFinger);
    EXPECT_EQ(guide->sthOnFinger->Data.id, 17);
    Wait(1.4);  // resting at the drop point
    EXPECT_NEAR(finger().x, target.x, 1e-3);
    EXPECT_NEAR(finger().y, target.y, 1e-3);
}

// A record from before the flags had an entry per lesson still records the pass.
TEST_F(CourseTest, APassedLessonIsRecordedWhenTheStoredFlagsAreShort) {
    for (const char* flags : {"[]", "[0]"}) {
        SCOPED_TRACE(flags);
        FreshData();
        Store("UserGameData", std::string(R"({"courseFlags": )") + flags + "}");
        Launch();
        Drag(0, 27);
        Frames(2);
        Drag(1, 27);
        EXPECT_EQ(StoredJson("UserGameData")["courseFlags"], engine::Json::parse("[0, 1]"));
        Relaunch();
        EXPECT_EQ(User().tutorialStep, 1);
        EXPECT_EQ(OpenSquares().size(), 64u);
        EXPECT_FALSE(Lesson().course);
    }
}

TEST_F(CourseTest, APlayerWhoPassedTheLessonNeverSeesTheGuide) {
    Store("UserGameData", kVeteran);
    Launch();
    Wait(1.0);
    EXPECT_FALSE(Lesson().course);
    EXPECT_EQ(OpenSquares().size(), 64u);
    EXPECT_EQ(Filled(), 0);
    Lesson().CheckCourse();
    Wait(1.0);
    EXPECT_FALSE(Lesson().course);
}

TEST_F(CourseTest, PiecesTheLessonOnlyShowedAreTouchableWhenThePoolHandsThemOutAgain) {
    Launch();
    Drag(0, 27);
    Frames(2);
    Drag(1, 27);
    // The shown piece and the ghosts went back to the pool with their touch area off; refreshes reuse them.
    for (int round = 0; round < 3; ++round) {
        Wait(0.2);
        Field().RefreshBlock(false);
        for (BlockGroup* g : Field().GetCubeGroup()) EXPECT_TRUE(Touchable(g)) << round;
    }
}

// One second after the last move the new-user envelope opens, in the cash edition with the envelope on, and
// the pieces are back in their slots.
TEST_F(CourseTest, TheNewUserEnvelopeFollowsTheLessonInTheCashEditionOnly) {
    struct Case {
        const char* host;
        bool envelopeOn;
        bool shown;
    };
    const Case cases[] = {
        {R"({})", true, true},
        {R"({"data": {"kIsRedVersion": false}})", true, false},
        {R"({})", false, false},
    };
    for (const Case& c : cases) {
        FreshData();
        Store("GameConfig", std::string(R"({"blockTypeDatas": [{"maxScore": 2147483647, "ratio": "100"}],
                                            "redConfig": {"nuserRedAmount": 30, "nuserTinyAmount": 5,
                                                          "nuserRedSwitch": )") +
                                (c.envelopeOn ? "true" : "false") + "}}");
        std::ofstream(settings_.path / "host.json") << c.host;
        LaunchWithHost(settings_.path / "host.json");
        auto* registry = TarnFramework::ResManager::Instance();
        if (!registry->FindTemplate("RedEnvelopeBorderForFirst"))
            registry->AddTemplate(std::make_shared<engine::Template>(
                "RedEnvelopeBorderForFirst",
                [](engine::GameObject& root) { root.AddComponent<RedEnvelopeBorderForFirst>(); }));
        Drag(0, 27);
        Frames(2);
        Drag(1, 27);
        const double lastMove = engine::Time::time();
        // A new piece is held when the envelope comes: it goes back to its slot.
        app::BoardDriver driver(app_->automation());
        ASSERT_FALSE(driver.Press(0));
        ASSERT_FALSE(driver.MoveTo(40));
        Wait(lastMove + 0.9 - engine::Time::time());
        for (const auto& name : TarnFramework::PopupManager::Instance()->ActivePopupNames())
            ADD_FAILURE() << name;
        Wait(0.2);
        const auto popups = TarnFramework::PopupManager::Instance()->ActivePopupNames();
        EXPECT_EQ(std::count(popups.begin(), popups.end(), "RedEnvelopeBorderForFirst"), c.shown ? 1 : 0)
            << c.host;
        driver.Release();
        if (c.shown) {
            Wait(0.4);
            EXPECT_NEAR(Slot(0)->transform()->localPosition().y, 0, 1e-3);
            EXPECT_FALSE(Sq(40)->block);
        }
    }
}

}  // namespace
