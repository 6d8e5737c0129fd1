/*
 * Reads and writes the best scores through DataHelper, under one key for Arcade and one for each
 * song level. Both record methods share a single comparison, so a new best means the same in
 * either mode.
 */
#include "playerdata/BestScores.h"

#include <string>

#include "playerdata/DataHelper.h"
#include "playerdata/PrefKeys.h"

namespace {
LevelScore Record(const std::string& key, int score) {
    const int best = DataHelper::GetInt(key, PrefKeys::BestScoreDefault);
    // Equalling the best is not beating it: 50 against a best of 50 returns {50, 50, false} and
    // writes nothing.
    if (score <= best) return {score, best, false};
    DataHelper::SetInt(key, score);
    return {score, score, true};
}
}  // namespace

int BestScores::Arcade() { return DataHelper::GetInt(PrefKeys::BestScoreArcade, PrefKeys::BestScoreDefault); }

int BestScores::Music(int songLevel) {
    return DataHelper::GetInt(PrefKeys::BestScoreMusic(songLevel), PrefKeys::BestScoreDefault);
}

LevelScore BestScores::RecordArcade(int score) { return Record(PrefKeys::BestScoreArcade, score); }

LevelScore BestScores::RecordMusic(int songLevel, int score) {
    return Record(PrefKeys::BestScoreMusic(songLevel), score);
}
