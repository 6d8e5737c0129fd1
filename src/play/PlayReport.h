#pragma once
#include <string>
#include <vector>

#include "foundation/GameSession.h"

// What was played in this game session, level by level, for the run report.
class PlayReport {
public:
    struct Level {
        std::string mode;
        int level = 0;
        std::string result = "unfinished";
        int score = 0;
        int diamonds = 0;
        int revives = 0;
        int gems = 0;         // paid at the end of the level (a won level pays its reward twice)
        double endedAt = -1;  // game seconds when it was won or lost; -1 while unfinished
        int landings = 0;     // in beat play, the ball's landings, and those on a beat
        int onBeatLandings = 0;
    };

    static void BeginLevel(std::string mode, int level);
    static void UpdateLevel(int score, int diamonds);
    static void EndLevel(bool won);
    static void AddRevive();
    static void SetBeatLandings(int landings, int onBeat);
    static void AddGems(int gems);
    static const std::vector<Level>& Levels() { return Played(); }
    static int Count(const std::string& result);
    static int Revives() { return Sum(&Level::revives); }
    // The gems paid at the ends of all levels of the run.
    static int Gems() { return Sum(&Level::gems); }
    // The longest stretch of game time, up to `now`, in which no level was won or lost
    // (from the start of the run to the first end, between ends, and from the last end
    // to `now`): a player stuck anywhere makes it grow.
    static double LongestWithoutAnEnd(double now);
    static void Reset() { Played().clear(); }

private:
    static int Sum(int Level::*field);
    // The game session's levels.
    struct Run {
        std::vector<Level> levels;
    };
    static std::vector<Level>& Played() { return GameSession::Current().Part<Run>().levels; }
};
