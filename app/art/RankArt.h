#pragma once
#include <array>

#include "engine/core/Color.h"
#include "engine/render/Image.h"
#include "engine/scene/SpriteRenderer.h"

namespace app {

// The leaderboard screens' procedural art: medals, trophies, avatars and their frames, tab faces, the
// prize card and the small marks. UI sprites at 100 pixels per unit, so a sprite's pixels are its design
// size. Painted once on first use.
struct RankArt {
    // Medals for ranks 1 to 3: on the rows (small) and in the settlement popup (large).
    std::array<engine::SpriteRef, 3> medals;
    std::array<engine::SpriteRef, 3> bigMedals;
    // By prize degree: 0 no prize (grey cup), 1 gold, 2 silver, 3 bronze cup, 4 and later a blue badge.
    std::array<engine::SpriteRef, 5> degreeIcons;
    // The prize bands' list icons by position: the three medals, then two badges.
    std::array<engine::SpriteRef, 5> bandIcons;

    engine::ImageRef defaultAvatar;  // a silhouette on a soft disc
    engine::SpriteRef avatarRing;    // drawn over the round avatar
    // A square whose corners are filled with the card's colour around a clear circle: laid over a square
    // avatar it makes it round on that card.
    engine::SpriteRef rowAvatarMask;
    engine::SpriteRef ownAvatarMask;

    engine::SpriteRef weeklyIcon, bestIcon, redPackIcon, clockIcon;
    engine::SpriteRef tabOn, tabOff;  // 9-slice, kTabBorder
    engine::SpriteRef prizeCard;      // 9-slice, kCardBorder
    engine::SpriteRef redPacket;      // the settlement's prize
    engine::SpriteRef rays;           // the glow behind a medal or a prize
    engine::SpriteRef upArrow, downArrow;
    engine::SpriteRef notice;  // red dot with "!"
    engine::SpriteRef finger;
    engine::SpriteRef trophy;

    static constexpr float kTabBorder = 30;
    static constexpr float kCardBorder = 40;
    static constexpr int kAvatarPx = 96;

    // The colours the avatar masks are filled with: the row card and the own strip.
    static constexpr engine::Color kRowCard = engine::Color::Rgb8(255, 255, 255);
    static constexpr engine::Color kOwnCard = engine::Color::Rgb8(255, 240, 200);

    static const RankArt& Get();

  private:
    static RankArt Paint();
};

}  // namespace app
