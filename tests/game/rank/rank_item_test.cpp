// Leaderboard rows: medals, ranks, the board's mark and value, and avatars downloaded over loopback into
// the shared cache, never shown on a row that moved on to another player.
#include <condition_variable>
#include <fstream>
#include <iterator>

#include "app/art/RankArt.h"
#include "app/templates/RankRows.h"
#include "engine/render/Png.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiCanvas.h"
#include "game/rank/RankAvatars.h"
#include "game/rank/RankItem.h"
#include "tests/game/rank/RankFixture.h"
#include "tests/support/NetPump.h"

using namespace Game;

namespace {

// Renders rows on a bare canvas and serves their pictures from a local server whose replies the
// fixture controls, including one that is held back until a test lets it go. A row asks for its
// entry's avatar in Init, shows the default picture meanwhile, and takes the download from the
// cache shared by all rows, keyed by player id. Tests therefore wait on the cache or the number of
// running downloads, pump the engine, and then look at the row. The last test works on the cache
// alone and needs no server.
std::string PngBytes(int w, int h, engine::Rgba8 colour) {
    TempDir dir;
    // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function that
    // returns void.
    EXPECT_TRUE(engine::SavePng(engine::Image(w, h, colour), (dir.path / "p.png").string()));
    std::ifstream in(dir.path / "p.png", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

constexpr engine::Rgba8 kRed{230, 30, 30, 255}, kBlue{30, 30, 230, 255};

class RankItemTest : public RankFixture {
  protected:
    void SetUp() override {
        RankFixture::SetUp();
        pictures_["/a/red.png"] = PngBytes(64, 64, kRed);
        pictures_["/a/blue.png"] = PngBytes(64, 64, kBlue);
        pictures_["/a/page.png"] = "<html>not found</html>";
        // A thousand bytes over the download limit, so this one fails by its size before its
        // content matters.
        pictures_["/a/huge.png"] = std::string(RankAvatars::kDefaultLimits.maxBytes + 1000, 'x');
        // A GIF whose only frame claims 30000 x 30000 pixels.
        pictures_["/a/giant.gif"] =
            std::string("GIF89a\x04\x00\x04\x00\x00\x00\x00\x2C\x00\x00\x00\x00\x30\x75\x30\x75\x00", 23);
        // Installed last, once the pictures are in place: from then on server threads may read the
        // map, and nothing adds to it.
        server_.SetHandler([this](const httplib::Request& req, httplib::Response& res) {
            // This handler takes over every request, so whatever is not under /a/ is passed to the
            // fixture's normal replies. Without that the launch would get none.
            if (req.path.rfind("/a/", 0) != 0) return res.set_content(Reply(req.body), "application/json");
            if (req.path == "/a/slow.png") {
                std::unique_lock lock(slowMutex_);
                // The predicate covers a release that came before the wait and wake-ups without
                // one. The ten seconds bound the wait if nobody releases it.
                slowGo_.wait_for(lock, std::chrono::seconds(10), [this] { return slowReleased_; });
                return res.set_content(pictures_["/a/red.png"], "image/png");
            }
            const auto it = pictures_.find(req.path);
            if (it == pictures_.end()) {
                res.status = 404;
                return;
            }
            res.set_content(it->second, "image/png");
        });
    }
    void TearDown() override {
        // Comes before the base teardown, since a handler still waiting would hold its request for
        // up to ten seconds.
        ReleaseSlow();
        RankFixture::TearDown();
    }
    void ReleaseSlow() {
        {
            // The flag changes under the lock, so a waiter cannot test it, miss the notification
            // and then sleep on. The lock is dropped before notifying so that the woken thread can
            // take it.
            std::lock_guard lock(slowMutex_);
            slowReleased_ = true;
        }
        slowGo_.notify_all();
    }
    RankItem* NewRow() {
        // The canvas is made on first use, after the launch, and shared by the rows of one test.
        if (!canvas_) {
            canvas_ = engine::RectTransform::Create("Rows");
            canvas_->gameObject()->AddComponent<engine::UiCanvas>();
            canvas_->gameObject()->AddComponent<engine::CanvasScaler>();
        }
        return app::BuildRankRow(canvas_)->GetComponent<RankItem>();
    }
    static Quillnet::QnRankData Entry(int playerId, int rank, int value, const std::string& avatar = "") {
        return {playerId, "P" + std::to_string(playerId), avatar, rank, value};
    }
    std::string Url(const std::string& path) { return server_.Url(path); }
    // Reads the middle pixel, which is enough to tell the single-colour test pictures apart even
    // if they were scaled. Without a texture it gives a default colour.
    engine::Rgba8 Shown(RankItem* row) {
        const auto& t = row->avatar->texture;
        return t ? t->GetPixel(t->width() / 2, t->height() / 2) : engine::Rgba8{};
    }
    int Fetches(const std::string& path) {
        int n = 0;
        for (const auto& r : server_.received()) n += r.path == path;
        return n;
    }
    void AwaitAvatars(double seconds = 5) {
        for (int i = 0; i < 3; ++i) AwaitNetwork(seconds);
    }

    std::map<std::string, std::string> pictures_;
    engine::RectTransform* canvas_ = nullptr;
    std::mutex slowMutex_;
    std::condition_variable slowGo_;
    // Guarded by slowMutex_. Once true it stays true, so later requests for the slow picture are
    // answered at once.
    bool slowReleased_ = false;
};

TEST_F(RankItemTest, RowsShowMedalsRanksTheBoardsMarkAndTheValue) {
    LaunchWithServer();
    RankItem* row = NewRow();
    const auto& medals = app::RankArt::Get().medals;
    struct Case {
        RankType type;
        int rank, value;
        const char* rankText;  // null: the medal
        const char* valueText;
    };
    // Ranks 1 to 3 with a value get a medal and later ones a number, while a rank of 0 or a value
    // of 0 gives "--". WITH_DRAW values are hundredths: 5 reads 0.05元, 12345 reads 123.45元 and
    // 1200 drops its zeros to 12元.
    const Case cases[] = {
        {RankType::WEEKLY, 1, 900, nullptr, "900"},     {RankType::BEST_SCORE, 2, 800, nullptr, "800"},
        {RankType::WITH_DRAW, 3, 5, nullptr, "0.05元"}, {RankType::WEEKLY, 4, 10, "4", "10"},
        {RankType::BEST_SCORE, 57, 0, "--", "0"},       {RankType::WITH_DRAW, 120, 12345, "120", "123.45元"},
        {RankType::WITH_DRAW, 0, 1200, "--", "12元"},
    };
    // One row is used for all cases, so each also proves that the marks of the case before are
    // taken away, as when rank 3 with its medal is followed by rank 4 with its number.
    for (const Case& c : cases) {
        const auto entry = Entry(1, c.rank, c.value);
        row->Init(c.type, &entry);
        const bool medal = c.rankText == nullptr;
        EXPECT_EQ(row->rankIcon->gameObject()->activeSelf(), medal) << c.rank;
        EXPECT_EQ(row->rankLabel->gameObject()->activeSelf(), !medal) << c.rank;
        if (medal) {
            EXPECT_EQ(row->rankIcon->sprite, medals[static_cast<std::size_t>(c.rank - 1)]) << c.rank;
            EXPECT_EQ(row->rankIcon->rectTransform()->sizeDelta.y, 84) << "the medal's own size";
        } else {
            EXPECT_EQ(row->rankLabel->text, c.rankText) << c.rank;
        }
        EXPECT_EQ(row->numLabel->text, c.valueText) << c.rank;
        EXPECT_EQ(row->weeklyIcon->activeSelf(), c.type == RankType::WEEKLY);
        EXPECT_EQ(row->bestIcon->activeSelf(), c.type == RankType::BEST_SCORE);
        EXPECT_EQ(row->redPackIcon->activeSelf(), c.type == RankType::WITH_DRAW);
        EXPECT_EQ(row->playerNameLabel->text, "P1");
    }
    row->Init(RankType::WEEKLY, nullptr);  // no entry: the row stays as it was
    EXPECT_EQ(row->numLabel->text, "12元");
}

TEST_F(RankItemTest, ARecycledRowOnlyEverShowsTheAvatarOfTheEntryItHolds) {
    LaunchWithServer();
    RankItem* row = NewRow();
    const engine::ImageRef fallback = app::RankArt::Get().defaultAvatar;

    const auto slow = Entry(101, 1, 10, Url("/a/slow.png"));
    row->Init(RankType::WEEKLY, &slow);
    EXPECT_EQ(row->avatar->texture, fallback);  // until its own picture is in

    const auto blue = Entry(102, 2, 9, Url("/a/blue.png"));
    row->Init(RankType::WEEKLY, &blue);  // scrolled: the row now holds another player
    EXPECT_EQ(row->avatar->texture, fallback);
    // The first player's request is still held by the server here, so the second download has to
    // finish without waiting for it.
    ASSERT_TRUE(PumpUntil(app_->engine(), [&] { return RankAvatars::Find(102) != nullptr; }));
    EXPECT_EQ(Shown(row), kBlue);
    EXPECT_LE(row->avatar->texture->width(), RankAvatars::kDefaultLimits.fitSide);

    ReleaseSlow();  // the first player's picture arrives late: kept, not shown here
    ASSERT_TRUE(PumpUntil(app_->engine(), [&] { return RankAvatars::Find(101) != nullptr; }));
    // Gives the row time to react to the late picture; checking at once could pass before a wrong
    // change had been made.
    Frames(2);
    EXPECT_EQ(Shown(row), kBlue);

    // Another row of the same player takes the kept picture without downloading it again.
    RankItem* other = NewRow();
    other->Init(RankType::BEST_SCORE, &blue);
    EXPECT_EQ(Shown(other), kBlue);
    EXPECT_EQ(Fetches("/a/blue.png"), 1);
    // Two rows asking at once for a player not kept yet share one download.
    const auto red = Entry(103, 3, 8, Url("/a/red.png"));
    row->Init(RankType::WEEKLY, &red);
    other->Init(RankType::WEEKLY, &red);
    ASSERT_TRUE(PumpUntil(app_->engine(), [&] { return RankAvatars::Find(103) != nullptr; }));
    Frames(1);
    EXPECT_EQ(Shown(row), kRed);
    EXPECT_EQ(Shown(other), kRed);
    EXPECT_EQ(Fetches("/a/red.png"), 1);
}

TEST_F(RankItemTest, AvatarsThatAreNotPicturesOrNeverComeOnlyLog) {
    LaunchWithServer();
    // Far below the ten seconds the server holds the slow picture, which this test never releases,
    // so that case ends by the time-out.
    RankAvatars::limits().timeoutMs = 400;
    struct Case {
        std::string path;
        const char* logged;
    };
    // The missing, oversized and slow pictures fail in the transfer. The HTML page and the giant
    // GIF arrive complete and fail only when they are decoded, hence the two messages.
    const Case cases[] = {
        {"/a/missing.png", "网络请求出错: "}, {"/a/page.png", "无法加载纹理数据"},
        {"/a/huge.png", "网络请求出错: "},    {"/a/giant.gif", "无法加载纹理数据"},
        {"/a/slow.png", "网络请求出错: "},  // never answers within the time-out
    };
    int player = 200;
    RankItem* row = NewRow();
    for (const Case& c : cases) {
        // A fresh capture for each case, so a message logged by an earlier one cannot satisfy the
        // check.
        LogCapture log;
        // Each case takes a new player id, from 201 to 205, so nothing kept or running for another
        // case can answer it.
        const auto entry = Entry(++player, 5, 10, Url(c.path));
        row->Init(RankType::WEEKLY, &entry);
        // A failed download leaves nothing in the cache to wait for, so the test waits until no
        // download is running.
        ASSERT_TRUE(PumpUntil(
            app_->engine(), [&] { return RankAvatars::downloadsInFlight() == 0; }, 5))
            << c.path;
        EXPECT_TRUE(log.Contains(c.logged)) << c.path;
        EXPECT_EQ(row->avatar->texture, app::RankArt::Get().defaultAvatar) << c.path;
        EXPECT_FALSE(RankAvatars::Find(player)) << c.path;
    }
}

}  // namespace

namespace {

TEST(RankAvatarsCache, KeepsTheMostRecentlyUsedPicturesUpToItsBound) {
    engine::Engine run;  // a new run starts with an empty cache
    const auto picture = std::make_shared<const engine::Image>(2, 2, kRed);
    const auto n = static_cast<int32_t>(RankAvatars::kCapacity);
    // Stored in ascending order, so player 1 is the oldest entry when the cache is full.
    for (int32_t player = 1; player <= n; ++player) RankAvatars::Store(player, picture);
    EXPECT_EQ(RankAvatars::size(), RankAvatars::kCapacity);
    // The lookup itself counts as a use. It moves player 1 to the recent end and leaves player 2
    // as the next to go.
    ASSERT_TRUE(RankAvatars::Find(1));  // the first player scrolled back into view

    RankAvatars::Store(n + 1, picture);
    EXPECT_EQ(RankAvatars::size(), RankAvatars::kCapacity);
    EXPECT_TRUE(RankAvatars::Find(1)) << "used again: kept";
    EXPECT_FALSE(RankAvatars::Find(2)) << "the least recently used makes room";
    EXPECT_TRUE(RankAvatars::Find(n + 1));
}

}  // namespace
