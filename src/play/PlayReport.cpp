#include "play/PlayReport.h"

#include <algorithm>

#include "foundation/SaturatingAdd.h"
#include "platform/Time.h"

void PlayReport::BeginLevel(std::string mode, int level) { sLevels.push_back({std::move(mode), level}); }

void PlayReport::UpdateLevel(int score, int diamonds) {
    if (sLevels.empty()) return;
    sLevels.back().score = score;
    sLevels.back().diamonds = diamonds;
}

void PlayReport::EndLevel(bool won) {
    if (sLevels.empty() || sLevels.back().result != "unfinished") return;
    sLevels.back().result = won ? "won" : "lost";
    sLevels.back().endedAt = tw::Time::timeAsDouble();
}

void PlayReport::AddRevive() {
    if (!sLevels.empty()) sLevels.back().revives += 1;
}

void PlayReport::SetBeatLandings(int landings, int onBeat) {
    if (sLevels.empty()) return;
    sLevels.back().landings = landings;
    sLevels.back().onBeatLandings = onBeat;
}

void PlayReport::AddGems(int gems) {
    if (!sLevels.empty()) sLevels.back().gems = SaturatingAdd(sLevels.back().gems, gems);
}

int PlayReport::Count(const std::string& result) {
    return static_cast<int>(
        std::count_if(sLevels.begin(), sLevels.end(), [&](const Level& l) { return l.result == result; }));
}

int PlayReport::Sum(int Level::*field) {
    int total = 0;
    for (const Level& l : sLevels) total = SaturatingAdd(total, l.*field);
    return total;
}

double PlayReport::LongestWithoutAnEnd(double now) {
    double longest = 0, last = 0;
    for (const Level& l : sLevels) {
        if (l.endedAt < 0) continue;
        longest = std::max(longest, l.endedAt - last);
        last = l.endedAt;
    }
    return std::max(longest, now - last);
}
