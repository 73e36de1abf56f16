/*
 * Caches avatar pictures by player id and merges downloads of the same player and address. Fetch
 * starts a download or joins one; on arrival the picture goes through Store and then to each
 * waiter. Find and Store stamp entries from a common counter, and the entry with the lowest stamp
 * is evicted when the cache is full. All of it lives in one state that an engine reset replaces.
 */
#include "game/rank/RankAvatars.h"

#include <map>
#include <utility>
#include <vector>

#include "engine/core/StaticReset.h"

namespace Game {
namespace {

struct Kept {
    engine::ImageRef image;
    uint64_t lastUse = 0;
};

struct State {
    std::map<int32_t, Kept> kept;
    // Downloads under way by player and address, with everyone waiting for each.
    std::map<std::pair<int32_t, std::string>, std::vector<RankAvatars::Done>> downloads;
    uint64_t clock = 0;
    engine::net::ImageDownloadLimits limits = RankAvatars::kDefaultLimits;
};

// Per engine: downloads of an engine that ended never complete, and its pictures belong to its run.
State& Shared() {
    static State state;
    // The static initialiser registers the reset just once. A reset also returns the limits to
    // their defaults.
    static const bool registered = (engine::OnEngineReset([] { state = State{}; }), true);
    (void)registered;
    return state;
}

void EvictOldest(State& s) {
    // With an empty map begin equals end, so the loop is skipped and nothing is erased.
    auto oldest = s.kept.begin();
    for (auto it = s.kept.begin(); it != s.kept.end(); ++it)
        if (it->second.lastUse < oldest->second.lastUse) oldest = it;
    if (oldest != s.kept.end()) s.kept.erase(oldest);
}

}  // namespace

engine::ImageRef RankAvatars::Find(int32_t playerId) {
    State& s = Shared();
    const auto it = s.kept.find(playerId);
    if (it == s.kept.end()) return nullptr;
    // A hit counts as a use and puts the picture last in line for eviction.
    it->second.lastUse = ++s.clock;
    return it->second.image;
}

void RankAvatars::Store(int32_t playerId, engine::ImageRef image) {
    State& s = Shared();
    if (!image || s.kept.count(playerId)) return;
    // With 256 kept, one goes before the new one enters, so the bound holds.
    if (s.kept.size() >= kCapacity) EvictOldest(s);
    s.kept[playerId] = Kept{std::move(image), ++s.clock};
}

void RankAvatars::Fetch(int32_t playerId, const std::string& url, Done onDone) {
    auto key = std::make_pair(playerId, url);
    auto& waiting = Shared().downloads[key];
    waiting.push_back(std::move(onDone));
    if (waiting.size() > 1) return;  // joined the download under way
    engine::net::DownloadImage(url, Shared().limits,
                               [key](std::shared_ptr<engine::Image> image, const std::string& error) {
                                   State& s = Shared();
                                   // Looked up anew, since an engine reset may have dropped the
                                   // entry meanwhile.
                                   const auto it = s.downloads.find(key);
                                   if (it == s.downloads.end()) return;
                                   std::vector<Done> done = std::move(it->second);
                                   // Taken out before the callbacks run, so that one of them may
                                   // call Fetch for the same key and start a new download.
                                   s.downloads.erase(it);
                                   if (image) Store(key.first, image);
                                   for (auto& d : done)
                                       if (d) d(image, error);
                               });
}

engine::net::ImageDownloadLimits& RankAvatars::limits() {
    return Shared().limits;
}

std::size_t RankAvatars::size() {
    return Shared().kept.size();
}

std::size_t RankAvatars::downloadsInFlight() {
    return Shared().downloads.size();
}

}  // namespace Game
