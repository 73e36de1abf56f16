#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/net/ImageDownload.h"
#include "engine/render/Image.h"

namespace Game {

// The downloaded avatars of leaderboard entries by player id, shared by every row for the run, and the
// downloads under way. The cache keeps the most recently used pictures up to a bound, each shrunk to row
// size, so scrolling through many players never holds more than a few megabytes; a row showing a picture
// keeps it alive on its own.
class RankAvatars {
  public:
    static constexpr std::size_t kCapacity = 256;
    // Avatars are addresses from the server: small, well-formed pictures or nothing.
    static constexpr engine::net::ImageDownloadLimits kDefaultLimits{
        .maxBytes = 1u << 20, .maxSide = 2048, .fitSide = 128, .timeoutMs = 8'000};
    // The limits downloads use, kDefaultLimits in every new engine (tests shorten the time-out).
    static engine::net::ImageDownloadLimits& limits();

    // The picture of that player, or null.
    static engine::ImageRef Find(int32_t playerId);
    // Keeps `image` for that player unless one is kept already.
    static void Store(int32_t playerId, engine::ImageRef image);

    // The outcome of a download: the picture, or null and the reason.
    using Done = std::function<void(engine::ImageRef image, const std::string& error)>;
    // Downloads `url` for that player; a download of the same player and address already under way is
    // joined instead of started again. A picture that arrives is stored before `onDone` runs.
    static void Fetch(int32_t playerId, const std::string& url, Done onDone);

    static std::size_t size();
    static std::size_t downloadsInFlight();
};

}  // namespace Game
