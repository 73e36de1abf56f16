/*
 * Gives the platform tests an engine to drive and helpers that turn the managers' requests into
 * plain text lines. A test builds helpers on the fixture's notes, hands them to the managers,
 * makes requests or sends host messages, and then compares the recorded lines. Helpers that share
 * the same notes write to one list, so the order of calls across them can be checked too. Host
 * messages are queued, so a frame must be stepped before their effects can be seen.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/host/HostBridge.h"
#include "platform/AdHelperBase.h"
#include "platform/PlatformHelperBase.h"
#include "platform/TrackHelperBase.h"

// A phone whose host layer answers nothing: the game takes the device's paths (no editor shortcuts).
class SilentDevice final : public engine::HostBackend {
  public:
    std::string_view Name() const override { return "silent device"; }
    engine::HostPlatform Platform() const override { return engine::HostPlatform::Android; }
    // Class, method, arguments and wanted return kind are ignored: each call gets the same
    // default-constructed result.
    engine::HostResult CallStatic(std::string_view, std::string_view, engine::HostArgs,
                                  engine::HostReturn) override {
        return {};
    }
};

// Helpers that note what they are asked, one line per call.
struct CallNotes {
    std::vector<std::string> lines;
    // Compares whole lines, so "ShowBanner 0" does not count a "ShowBanner 1". Each comparison
    // adds 0 or 1 to the sum.
    int Count(const std::string& line) const {
        int n = 0;
        for (auto& l : lines) n += l == line;
        return n;
    }
};

class NotingPlatformHelper : public Game::PlatformHelperBase {
  public:
    // Keeps a reference, not a copy, so the notes must outlive every call made on the helper.
    explicit NotingPlatformHelper(CallNotes& notes) : notes_(notes) {}
    std::string data;  // what GetData answers

    void Login(Game::LoginType t) override { Note("Login " + std::to_string(static_cast<int>(t))); }
    // The login type is left out of the line, so the notes cannot tell one logout from another.
    void Logout(Game::LoginType) override { Note("Logout"); }
    void DoBilling(const std::string& id) override { Note("DoBilling " + id); }
    std::string GetData() override {
        Note("GetData");
        return data;
    }
    // The kind is noted with the value, so the number 1 gives "int 1" and the string gives "text
    // 1". Anything that is neither int32_t nor std::string would make std::get throw.
    void SetData(const std::string& key, const engine::HostArg& v) override {
        Note("SetData " + key + " " +
             (std::holds_alternative<int32_t>(v) ? "int " + std::to_string(std::get<int32_t>(v))
                                                 : "text " + std::get<std::string>(v)));
    }
    void GoGameCenter() override { Note("GoGameCenter"); }
    void GoComment() override { Note("GoComment"); }
    void ShowUserAgreement() override { Note("ShowUserAgreement"); }
    void ShowPrivacyPolicy() override { Note("ShowPrivacyPolicy"); }
    void OnBackPressed() override { Note("OnBackPressed"); }
    void ShowToast(const std::string& m) override { Note("ShowToast " + m); }
    void HideLoadingView() override { Note("HideLoadingView"); }

  protected:
    std::string_view AndroidClass() const override { return "test.Platform"; }

  private:
    void Note(std::string s) { notes_.lines.push_back(std::move(s)); }
    CallNotes& notes_;
};

class NotingAdHelper : public Game::AdHelperBase {
  public:
    explicit NotingAdHelper(CallNotes& notes) : notes_(notes) {}
    bool videoReady = false;

    // The comma operator notes the question first and then yields the answer, here false every
    // time.
    bool IsBannerReady() override { return Note("IsBannerReady"), false; }
    bool IsVideoReady() override { return Note("IsVideoReady"), videoReady; }
    void ShowColdSplash() override { Note("ShowColdSplash"); }
    void ShowHotSplash() override { Note("ShowHotSplash"); }
    void ShowBanner(int g) override { Note("ShowBanner " + std::to_string(g)); }
    void HideBanner() override { Note("HideBanner"); }
    void ShowVideo(const std::string& s) override { Note("ShowVideo " + s); }
    void ShowOptimizedInter(const std::string& s) override { Note("ShowOptimizedInter " + s); }
    void ShowInterstitial(const std::string& s) override { Note("ShowInterstitial " + s); }
    void ShowVideoInterstitial(const std::string& s) override { Note("ShowVideoInterstitial " + s); }
    void ShowNative(const std::string& s) override { Note("ShowNative " + s); }
    // The "hook" prefix keeps reports about an advert apart from the requests above, which are
    // noted under their plain method names.
    void OnAdShow(const std::string& t) override { Note("hook OnAdShow " + t); }
    void OnAdShowEnd(const std::string& t) override { Note("hook OnAdShowEnd " + t); }
    void OnAdClose(const std::string& t) override { Note("hook OnAdClose " + t); }

  protected:
    std::string_view AndroidClass() const override { return "test.Ad"; }

  private:
    void Note(std::string s) { notes_.lines.push_back(std::move(s)); }
    CallNotes& notes_;
};

class NotingTrackHelper : public Game::TrackHelperBase {
  public:
    explicit NotingTrackHelper(CallNotes& notes) : notes_(notes) {}
    void Track(const std::string& s) override { notes_.lines.push_back("track " + s); }
    void UserSet(const std::string& s) override { notes_.lines.push_back("userSet " + s); }
    void UserAdd(const std::string& s) override { notes_.lines.push_back("userAdd " + s); }

  protected:
    std::string_view AndroidClass() const override { return "test.Track"; }

  private:
    CallNotes& notes_;
};

class PlatformFixture : public ::testing::Test {
  protected:
    void OnDevice() { engine.host().SetBackend(std::make_unique<SilentDevice>()); }
    void Frames(int n) {
        // Sixty frames make about one second of game time at time scale 1.
        for (int i = 0; i < n; ++i) engine.Step(1.0f / 60);
    }
    void Message(const std::string& object, const std::string& method, const std::string& arg) {
        // Post only queues the message. The frame after it delivers it, and also moves time on by
        // a sixtieth of a second.
        engine.host().Post({object, method, arg});
        Frames(1);
    }

    engine::Engine engine;
    CallNotes notes;
};
