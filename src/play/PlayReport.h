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
    };

    static void BeginLevel(std::string mode, int level);
    static void UpdateLevel(int score, int diamonds);
    static void EndLevel(bool won);
    static void AddRevive();
    static const std::vector<Level>& Levels() { return sLevels; }
    static int Count(const std::string& result);
    static int Revives();
    static void Reset() { sLevels.clear(); }

private:
    static inline std::vector<Level> sLevels;
};
