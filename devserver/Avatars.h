#pragma once
// A few generated avatar pictures, served at /avatar/N.png for leaderboard entries without an avatar of
// their own, so the client's avatar download runs for real against this server.
#include <string>
#include <vector>

namespace devserver {

class AvatarImages {
  public:
    static constexpr int kCount = 12;
    static constexpr int kSize = 64;

    AvatarImages();
    // The PNG bytes of avatar `index`, or null outside 0 .. kCount - 1.
    const std::string* Png(int index) const;

  private:
    std::vector<std::string> images_;
};

}  // namespace devserver
