#pragma once

namespace app {

class Dump;

// The --dump member "rank": the leaderboard as a player reads it (each tab's page, the rows on screen with
// their avatars, the own strip, the prize card) and the last settlement popup's labels.
void AddRankReport(Dump& dump);

}  // namespace app
