#pragma once
// Built leaderboard pages, reused while neither the board nor any player's name or avatar has changed.
// Pages are read far more often than scores change, and building one costs a lookup per entry.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>

#include "devserver/Json.h"
#include "devserver/storage/Storage.h"

namespace devserver {

class RankPageCache {
  public:
    struct Key {
        BoardKey board;
        std::int32_t begin = 1;
        std::int32_t length = 0;
        bool nickname = false;
        bool avatar = false;
        std::string avatarBase;
        auto operator<=>(const Key&) const = default;
    };
    struct Versions {
        std::uint64_t board = 0;
        std::uint64_t profiles = 0;
        bool operator==(const Versions&) const = default;
    };

    using Page = std::shared_ptr<const std::string>;  // the page's entries as printed JSON

    Page Find(const Key& key, const Versions& versions);
    void Store(const Key& key, const Versions& versions, Page page);

  private:
    static constexpr std::size_t kMaxPages = 64;
    struct Entry {
        Versions versions;
        Page page;
    };
    std::mutex mutex_;
    std::map<Key, Entry> pages_;
};

}  // namespace devserver
