/*
 * Pins down how preferences are stored and read back: booleans as integers, defaults for absent
 * keys, the exact spelling of keys, and values kept across closing and reopening the store.
 * DataHelper does the typed reads and writes, while PrefKeys supplies key names and the defaults
 * that callers pass along with them.
 */
#include <gtest/gtest.h>

#include "platform/Preferences.h"
#include "playerdata/DataHelper.h"
#include "playerdata/PrefKeys.h"
#include "support/EngineHarness.h"

namespace {
using PreferenceStore = EngineHarness;

TEST_F(PreferenceStore, BooleansAreTheIntegersOneAndZero) {
    // A nonzero integer such as 2 reads as true, although SetBool itself writes 1.
    DataHelper::SetInt("flag", 2);
    EXPECT_TRUE(DataHelper::GetBool("flag"));
    DataHelper::SetBool("flag", true);
    EXPECT_EQ(DataHelper::GetInt("flag"), 1);
    DataHelper::SetBool("flag", false);
    // A stored 0 is a value and not an absence, so the default 9 is not used; the same goes for
    // the stored false on the next line.
    EXPECT_EQ(DataHelper::GetInt("flag", 9), 0);
    EXPECT_FALSE(DataHelper::GetBool("flag", true));
    EXPECT_TRUE(DataHelper::GetBool("absent", true));
    EXPECT_FALSE(DataHelper::GetBool("absent"));
}

// The lookup does not know the registry's defaults: each caller has to pass the one that belongs
// to its key.
TEST_F(PreferenceStore, AbsentKeysYieldTheRegistryDefaults) {
    EXPECT_EQ(DataHelper::GetInt(PrefKeys::home_show_reward, PrefKeys::home_show_reward_default), 2);
    EXPECT_EQ(DataHelper::GetInt(PrefKeys::number_level_showads, PrefKeys::number_level_showads_default), 3);
    EXPECT_EQ(DataHelper::GetInt(PrefKeys::number_music_showads, PrefKeys::number_music_showads_default), 3);
    EXPECT_EQ(DataHelper::GetInt(PrefKeys::number_level_showrating, PrefKeys::number_level_showrating_default), 5);
    EXPECT_EQ(DataHelper::GetInt(PrefKeys::number_level_showmusicballpopup,
                                 PrefKeys::number_level_showmusicballpopup_default),
              5);
    EXPECT_EQ(DataHelper::GetInt(PrefKeys::Color, PrefKeys::ColorDefault), -1);
    EXPECT_EQ(DataHelper::GetInt(PrefKeys::ChosenLanguage, PrefKeys::ChosenLanguageDefault), -1);
    EXPECT_EQ(DataHelper::GetInt(PrefKeys::FirstTime, PrefKeys::FirstTimeDefault), 0);
    EXPECT_EQ(DataHelper::GetString(PrefKeys::TableVersion("music")), "");
    EXPECT_EQ(DataHelper::GetString(PrefKeys::k_user_email), "");
    EXPECT_EQ(DataHelper::GetFloat("absent", 1.5f), 1.5f);
}

// These strings are what saved data is filed under, so changing one would leave existing values
// unread. Names and spellings can differ: MusicStars(3) gives "Musiclevel_3".
TEST_F(PreferenceStore, KeysOfTheRegistryAreSpelledAsTheGameStoresThem) {
    EXPECT_EQ(PrefKeys::BallOwned(12), "ball_12");
    EXPECT_EQ(PrefKeys::MusicStars(3), "Musiclevel_3");
    EXPECT_STREQ(PrefKeys::BestScoreArcade, "best_score_arcade");
    EXPECT_EQ(PrefKeys::BestScoreMusic(7), "best_score_music_7");
    EXPECT_EQ(PrefKeys::AchievementUnlocked("Get25stars"), "key_achievement_Get25stars");
    EXPECT_EQ(PrefKeys::TableVersion("general"), "ver_general");
}

TEST_F(PreferenceStore, ValuesSurviveReopeningTheStore) {
    DataHelper::SetInt(PrefKeys::FirstTime, 1);
    DataHelper::SetFloat("volume", 0.25f);
    DataHelper::SetString(PrefKeys::k_user_username, "Ada");
    tw::Preferences::Close();
    // Must name the same file the harness had open, or the reads below would find nothing. 0.25
    // has an exact binary form, so the float can be compared for equality.
    ASSERT_TRUE(tw::Preferences::Open(DataDir() / "prefs.sqlite"));
    EXPECT_EQ(DataHelper::GetInt(PrefKeys::FirstTime), 1);
    EXPECT_EQ(DataHelper::GetFloat("volume"), 0.25f);
    EXPECT_EQ(DataHelper::GetString(PrefKeys::k_user_username), "Ada");
}
}  // namespace
