/*
 * Appends each submitted achievement to a list, repeats included.
 */
#include "services/GameCenter.h"

void GameCenter::SubmitAchievement(AchievementNames name) { _submittedAchievements.push_back(name); }
