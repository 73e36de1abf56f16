// The cash rewards against the real devserver (run as its own process): envelopes credited and uploaded,
// a tier withdrawn and listed, refusals, and the balance surviving a quick exit or a lost upload. Skipped
// until the devserver is built.
#include <httplib.h>

#include <fstream>
#include <optional>

#include "game/rewards/CashLedger.h"
#include "game/rewards/RecoderItem.h"
#include "game/rewards/RedPacketBorderUI.h"
#include "game/rewards/RedPacketItem.h"
#include "game/rewards/RedPacketRecord.h"
#include "tests/game/rewards/RewardsFixture.h"
#include "tests/support/DevserverProcess.h"

using namespace Game;

namespace {

// Requests to a running devserver: the game's own actions and the admin ones.
class DevserverClient {
  public:
    explicit DevserverClient(const std::string& address) {
        const auto colon = address.rfind(':');
        host_ = address.substr(0, colon);
        port_ = std::stoi(address.substr(colon + 1));
    }
    std::optional<engine::Json> Post(const std::string& path, const engine::Json& body) const {
        httplib::Client client(host_, port_);
        auto res = client.Post(path, engine::DumpJson(body), "application/json");
        if (!res) return std::nullopt;
        return engine::ParseJson(res->body);
    }
    std::optional<engine::Json> Admin(const engine::Json& body) const { return Post("/admin", body); }
    // The account as the server holds it, read with the game's own action.
    std::optional<engine::Json> PlayerData(int playerId) const {
        const engine::Json body = {
            {"action", "getPlayerData"},
            {"playerid", playerId},
            {"packagename", "com.tarn.blockpuzzle"},
            {"version", 100},
            {"channel", "VIVO"},
            {"info", R"(["totalcash","videonum","totalpay","withdrawalrecord","loginday"])"}};
        auto reply = Post("/", body);
        if (!reply || !reply->contains("data")) return std::nullopt;
        return (*reply)["data"];
    }

  private:
    std::string host_;
    int port_ = 0;
};

// Fixed amounts, so every total is exact: start 40 fen, online 25.
constexpr const char* kE2eRed =
    R"({"startRedSwitch": true, "startRedCd": 300, "startRedAmountConfigs": [{"min": 40, "max": 40, "weight": 1}],
        "onlineRedCd": 180, "onlineRedMax": 5, "onlineRedAmountConfigs": [{"min": 25, "max": 25, "weight": 1}]})";

class RewardsDevserverTest : public RewardsFixture {
  protected:
    void SetUp() override {
        binary_ = FindDevserver();
        if (binary_.empty()) GTEST_SKIP() << "no devserver built";
        // The server hands out the same reward rules the device starts with.
        std::ofstream(db_.path / "config.json") << R"({"gameConfig": )" + GameConfigWith(kE2eRed) + "}";
        StartServer();
    }
    void StartServer() {
        server_.reset();
        server_ = std::make_unique<Devserver>(
            binary_, db_.path / "devserver.db",
            std::vector<std::string>{"--config", (db_.path / "config.json").string()});
        ASSERT_FALSE(server_->address().empty()) << "the devserver did not report its port";
        PointAt(Url());
    }
    std::string Url() const { return "http://" + server_->address() + "/"; }
    DevserverClient Client() const { return DevserverClient(server_->address()); }
    void PointAt(const std::string& url) {
        Setting("QnServerSetting",
                R"({"servers": [{"package": "com.tarn.blockpuzzle", "url": ")" + url + R"("}]})");
        Setting("TimeSetting", R"({"url": ")" + url + R"("})");
    }
    void Network() { Step({{"awaitNetwork", 10}}); }
    void Start() {
        LaunchRewards(kE2eRed, kVeteran, /*fixedClock=*/false);
        Network();
    }
    // Leaves the game and starts it again on the same data, as a player reopening it.
    void Reopen() {
        app_.reset();
        Launch();
        HostSet(R"({"video": "watch", "videoSeconds": 1})");
    }
    engine::Json Server() {
        auto data = Client().PlayerData(Account().playerId);
        EXPECT_TRUE(data) << "no player data from the server";
        return data ? *data : engine::Json::object();
    }
    void OpenWithdrawal() {
        if (Active("btnCash"))
            Tap("btnCash");
        else
            TarnFramework::PopupManager::Instance()->Show<RedPacketBorderUI>();
        Wait(3.5);  // the screen's interstitial comes and goes
    }

    std::filesystem::path binary_;
    TempDir db_;
    std::unique_ptr<Devserver> server_;
};

}  // namespace

TEST_F(RewardsDevserverTest, EnvelopesCreditTheServerAndATierIsWithdrawnAndListed) {
    Start();
    ASSERT_GT(Account().playerId, 0);
    ASSERT_EQ(Quillnet::QnDataManager::Instance()->withdrawConfigs.size(), 5u);

    // The start envelope, by video.
    ASSERT_TRUE(Showing("UIStartRedPopup"));
    Tap("btnClaim");
    WatchVideo();
    Network();
    EXPECT_EQ(Account().totalCash, 40);
    EXPECT_EQ(Server()["totalcash"], 40);
    EXPECT_EQ(Server()["videonum"], 1);

    // The online envelope from the game screen's button.
    ASSERT_TRUE(EnvelopeButton());
    Tap("redEnvelope");
    Tap("btnClaim");
    WatchVideo();
    Network();
    EXPECT_EQ(Account().totalCash, 65);
    EXPECT_EQ(Server()["totalcash"], 65);
    EXPECT_EQ(Server()["videonum"], 2);

    // The first tier (30 fen, one login day) is met; the first press asks for the WeChat login.
    OpenWithdrawal();
    Tap("btnGet#1");
    Tap("btnLoginAllow");
    Frames(3);  // the host's answer arrives
    Network();
    ASSERT_FALSE(Account().openId.empty());
    Tap("btnGet#1");
    Network();
    EXPECT_TRUE(Tipped("提现成功!"));
    EXPECT_EQ(Account().totalCash, 35) << "the server's balance after the withdrawal";
    EXPECT_EQ(Server()["totalcash"], 35);
    EXPECT_EQ(Server()["totalpay"], 30);
    EXPECT_EQ(User().totalPay, 30);
    Wait(1.1);
    auto* screen = TarnFramework::PopupManager::Instance()->Show<RedPacketBorderUI>();
    EXPECT_TRUE(screen->packetItems[0]->imgIsGet->activeSelf()) << "the new list of withdrawn tiers arrived";
    EXPECT_EQ(screen->txtMoney->text, "0.35");

    // Listed with its status ("paid": the devserver pays at once).
    Tap("btnRecord");
    Network();
    // Pressed once it has opened, as a player would: the replies may come back before its opening
    // animation has run, and a press on a popup still growing in lands beside its buttons.
    Wait(0.5);
    auto* records = TarnFramework::PopupManager::Instance()->Show<RedPacketRecord>();
    ASSERT_EQ(records->content->transform()->childCount(), 1);
    auto* line = records->content->transform()->GetChild(0)->gameObject()->GetComponent<RecoderItem>();
    EXPECT_EQ(line->txtCash->text, "0.30元");
    EXPECT_EQ(line->txtStatus->text, "支付完成");
    EXPECT_FALSE(line->weeklyTag->activeSelf());
    Tap("btnBack");
    // Gone once its closing animation has run.
    for (int i = 0; i < 60 && Showing("RedPacketRecord"); ++i) Wait(0.05);
    ASSERT_FALSE(Showing("RedPacketRecord"));

    // Tier 2 needs 10 videos: refused here, nothing sent.
    Tap("btnGray#1");
    EXPECT_EQ(Tips().back(), "观看红包视频次数不够");
    // Met on the server (videos, login days, level) but the balance of 35 fen is short of 100.
    Client().Admin({{"action", "setPlayer"},
                    {"playerid", Account().playerId},
                    {"videonum", 10},
                    {"loginday", 2},
                    {"maxlevel", 2000}});
    Quillnet::QnHttpRequest::RequestPlayerData();
    Network();
    EXPECT_EQ(User().totalScore, 2000);
    Wait(1.1);
    Tap("btnGet#1");
    Network();
    EXPECT_EQ(Tips().back(), "余额不足!");
    EXPECT_EQ(Account().totalCash, 35);
    EXPECT_EQ(Server()["totalpay"], 30);
}

TEST_F(RewardsDevserverTest, AGameClosedRightAfterACreditStillHasIt) {
    Start();
    Tap("btnClaim");
    WatchVideo();
    ASSERT_EQ(Account().totalCash, 40);
    const int player = Account().playerId;
    Quit();  // at once: the upload may not have left

    Reopen();
    EXPECT_EQ(Account().totalCash, 40) << "shown from the stored record before any reply";
    Network();
    EXPECT_EQ(Account().playerId, player);
    EXPECT_EQ(Account().totalCash, 40);
    EXPECT_EQ(Server()["totalcash"], 40);
    EXPECT_FALSE(CashLedger::Instance()->note()) << "settled";
}

TEST_F(RewardsDevserverTest, ACreditWhoseUploadWasLostIsUploadedWhenTheServerAnswersAgain) {
    Start();
    const int player = Account().playerId;
    ASSERT_GT(player, 0);
    Quit();

    // The server goes away; an envelope is claimed all the same and its upload fails.
    const std::string url = Url();
    server_.reset();
    PointAt(url);
    Reopen();
    ASSERT_TRUE(EnvelopeButton());
    Tap("redEnvelope");
    Tap("btnClaim");
    WatchVideo();
    Network();
    EXPECT_EQ(Account().totalCash, 25);
    Quit();

    // Back on line, the server still has the balance from before: the credit is added back and sent.
    StartServer();
    Reopen();
    Network();
    Network();
    EXPECT_EQ(Account().playerId, player);
    EXPECT_EQ(Account().totalCash, 25);
    EXPECT_EQ(Server()["totalcash"], 25);
}

TEST_F(RewardsDevserverTest, TheServersBalanceWinsOverAnEditedRecord) {
    Start();
    Tap("btnClaim");
    WatchVideo();
    Network();
    ASSERT_EQ(Server()["totalcash"], 40);
    Quit();

    engine::Json account = StoredJson("QnUserData");
    ASSERT_EQ(account["totalCash"], 40);
    account["totalCash"] = 99999;
    Store("QnUserData", engine::DumpJson(account));
    ASSERT_EQ(StoredJson("QnUserData")["totalCash"], 99999);
    Reopen();
    Network();
    EXPECT_EQ(Account().totalCash, 40);
    EXPECT_EQ(Server()["totalcash"], 40) << "nothing of the edit reached the server";
}
