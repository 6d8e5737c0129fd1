#pragma once
#include <string>
#include <vector>

// What was played in this run, level by level, for the run report.
class PlayReport {
public:
    struct Level {
        std::string mode;
        int level = 0;
        std::string result = "unfinished";
        int score = 0;
        int diamonds = 0;
        int revives = 0;
        int gems = 0;  // paid at the end of the level (a won level pays its reward twice)
    };

    static void BeginLevel(std::string mode, int level);
    static void UpdateLevel(int score, int diamonds);
    static void EndLevel(bool won);
    static void AddRevive();
    static void AddGems(int gems);
    static const std::vector<Level>& Levels() { return sLevels; }
    static int Count(const std::string& result);
    static int Revives() { return _Sum(&Level::revives); }
    // The gems paid at the ends of all levels of the run.
    static int Gems() { return _Sum(&Level::gems); }
    static void Reset() { sLevels.clear(); }

private:
    static int _Sum(int Level::*field);
    static inline std::vector<Level> sLevels;
};
