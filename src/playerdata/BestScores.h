#pragma once

// A level's score as the result shows it: the score, the best kept for its mode (the
// Arcade run's, or the song's), and whether this score set that best just now.
struct LevelScore {
    int score = 0;
    int best = 0;
    bool isNewBest = false;
};

// The best scores, kept in the preference store: one for Arcade, one per song.
class BestScores {
public:
    static int Arcade();
    static int Music(int songLevel);
    // Keeps `score` where it beats the best; the score with the best now kept.
    static LevelScore RecordArcade(int score);
    static LevelScore RecordMusic(int songLevel, int score);
};
