#pragma once
#include <algorithm>
#include <string>
#include <string_view>

// Names of the game's sounds, as keys into the procedural sound bank.
namespace app::sound {

inline constexpr std::string_view kBtn = "kBtn";
inline constexpr std::string_view kCatch = "kCatch";
inline constexpr std::string_view kPut = "kPut";
inline constexpr std::string_view kNewGame = "kNewGame";
inline constexpr std::string_view kEffectGood = "kEffectGood";
inline constexpr std::string_view kEffectGreat = "kEffectGreat";
inline constexpr std::string_view kEffectPerfect = "kEffectPerfect";
inline constexpr std::string_view kEffectAmazing = "kEffectAmazing";
inline constexpr std::string_view kRefreshTopScore = "kRefreshTopScore";
inline constexpr std::string_view kGetItem = "kGetItem";
inline constexpr std::string_view kAddScore = "kAddScore";
inline constexpr std::string_view kGameOver = "kGameOver";
inline constexpr std::string_view kGetRed = "kGetRed";
inline constexpr std::string_view kRedFly = "kRedFly";
inline constexpr std::string_view kMusicMain = "kMusicMain";

inline constexpr int kComboCount = 10;

// "kCombo0".."kCombo9"; indices past the ends use the nearest clip.
inline std::string ComboKey(int comboIndex) {
    return "kCombo" + std::to_string(std::clamp(comboIndex, 0, kComboCount - 1));
}

// Praise for clearing `lines` lines at once; empty below two lines.
inline std::string_view PraiseKey(int lines) {
    if (lines < 2) return {};
    if (lines == 2) return kEffectGood;
    if (lines == 3) return kEffectGreat;
    if (lines == 4) return kEffectPerfect;
    return kEffectAmazing;
}

}  // namespace app::sound
