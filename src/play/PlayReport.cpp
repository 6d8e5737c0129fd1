/*
 * Keeps the session's levels as a list in which only the last entry changes: BeginLevel appends
 * it, the setters fill it in and EndLevel closes it. Calls made before the first BeginLevel are
 * ignored. Totals are worked out from the whole list each time they are asked for.
 */
#include "play/PlayReport.h"

#include <algorithm>

#include "foundation/SaturatingAdd.h"
#include "platform/Time.h"

void PlayReport::BeginLevel(std::string mode, int level) { Played().push_back({std::move(mode), level}); }

void PlayReport::UpdateLevel(int score, int diamonds) {
    if (Played().empty()) return;
    Played().back().score = score;
    Played().back().diamonds = diamonds;
}

void PlayReport::EndLevel(bool won) {
    // The first result stands: a second call for the same level changes neither the result nor the
    // end time.
    if (Played().empty() || Played().back().result != "unfinished") return;
    Played().back().result = won ? "won" : "lost";
    Played().back().endedAt = tw::Time::timeAsDouble();
}

void PlayReport::AddRevive() {
    if (!Played().empty()) Played().back().revives += 1;
}

void PlayReport::SetBeatLandings(int landings, int onBeat) {
    if (Played().empty()) return;
    Played().back().landings = landings;
    Played().back().onBeatLandings = onBeat;
}

void PlayReport::AddGems(int gems) {
    // The result is not checked, so gems paid after EndLevel still count, in several parts if need
    // be.
    if (!Played().empty()) Played().back().gems = SaturatingAdd(Played().back().gems, gems);
}

int PlayReport::Count(const std::string& result) {
    return static_cast<int>(
        std::count_if(Played().begin(), Played().end(), [&](const Level& l) { return l.result == result; }));
}

int PlayReport::Sum(int Level::*field) {
    int total = 0;
    for (const Level& l : Played()) total = SaturatingAdd(total, l.*field);
    return total;
}

double PlayReport::LongestWithoutAnEnd(double now) {
    // Ends at 40 and 100 with now at 130 give stretches of 40, 60 and 30, so the answer is 60.
    double longest = 0, last = 0;
    for (const Level& l : Played()) {
        if (l.endedAt < 0) continue;
        longest = std::max(longest, l.endedAt - last);
        last = l.endedAt;
    }
    return std::max(longest, now - last);
}
