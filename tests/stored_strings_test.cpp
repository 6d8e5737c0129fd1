// Every string the game writes to disk, keeps in a store, sends over the network or
// reads from a file somebody else wrote. Players' devices and the content server hold
// these exact spellings (misspelt ones too), so no tidy-up of the code may change one.
// Each value is written out here as a literal: a rename of a constant keeps the test
// building, and a change of the value it holds makes it fail.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "config/ForbiddenWordList.h"
#include "content/Downloads.h"
#include "platform/services/DesktopNotifications.h"
#include "platform/services/FileAnalytics.h"
#include "platform/services/GameServiceOutbox.h"
#include "platform/services/ServiceSettings.h"
#include "playerdata/DataGameSave.h"
#include "playerdata/PrefKeys.h"
#include "services/AnalyticsManager.h"
#include "support/EngineHarness.h"
#include "support/SaveFileMembers.h"

namespace fs = std::filesystem;

namespace {

// The text between the double quotes of every string literal in the game's sources.
std::set<std::string> SourceLiterals() {
    // A set, so a literal used in several places is kept once and the file it came from is
    // forgotten.
    std::set<std::string> literals;
    // Walks src and its subfolders. The literals in this test lie outside it, so they cannot
    // satisfy the search themselves.
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(TW_SOURCE_DIR) / "src")) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text(std::istreambuf_iterator<char>(in), {});
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '/' && i + 1 < text.size() && text[i + 1] == '/') {
                i = text.find('\n', i);
                // Reached when a comment ends the file without a newline. Without the break, ++i
                // would wrap npos round to 0 and the file would be scanned again without end.
                if (i == std::string::npos) break;
            } else if (text[i] == '\'' && (i == 0 || !std::isalnum(static_cast<unsigned char>(text[i - 1])))) {
                // Character literals are skipped so that '"' does not open a string. A quote after
                // a letter or digit is not one: in 1'000 it separates digits. The character after
                // a backslash is jumped over, so '\'' ends at its last quote and not at the
                // escaped one.
                for (++i; i < text.size() && text[i] != '\''; ++i)
                    if (text[i] == '\\') ++i;
            } else if (text[i] == '"') {
                std::string literal;
                for (++i; i < text.size() && text[i] != '"'; ++i) {
                    // An escape is kept as written, backslash and all, and an escaped quote does
                    // not end the literal: the source text a\"b is stored as those four
                    // characters. An entry in the list below that contained an escape would need
                    // the same undecoded form.
                    if (text[i] == '\\' && i + 1 < text.size()) literal += text[i++];
                    literal += text[i];
                }
                literals.insert(literal);
            }
        }
    }
    return literals;
}

// Strings that live only as literals at the place that uses them, by what holds them.
const std::vector<std::string_view> kLiteralStrings = {
    // Files and folders of the data folder and of the shipped assets.
    "prefs.sqlite", "datagame", ".bad", "configs", "songs", ".part", "Configs/fobbiden_word", "Configs/localization",
    "/localization.csv",
    // The preference store's table and columns.
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value);",
    "SELECT key, kind, value FROM prefs;", "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3);",
    "DELETE FROM prefs WHERE key = ?1;", "DELETE FROM prefs;",
    // The save record's members and the login date's.
    "username", "gold", "gem", "gear", "hpLevel", "dmgLevel", "goldLevel", "isSpeedx2", "musicVolume", "soundVolume",
    "IsEnableVibrate", "language", "lastLogin", "playFabLoginCustomID", "playFabToken", "ListFavoriteSong",
    "ListUnlockSong", "GiftCountTime", "HomeAd", "IsRatted", "Gold", "dayLogin", "monthLogin", "yearLogin", "Timeoff",
    // Tables, and the keys of the key/value tables.
    "arcade", "ball", "color", "endless", "floor", "general", "music", "ball_default", "music_diamond_score_rate",
    "arcade_diamond_score_rate", "endless_diamond_score", "music_score_diamond_bonus_rate",
    "arcade_score_diamond_bonus_rate", "endless_score_diamond_bonus_rate", "arcade_num_floor_bgm",
    "endless_num_floor_bgm", "time_countdown_claim_gifts", "video_ads_gold", "claim_gold_gift", "jump_height",
    "jump_speed", "jump_acceleration", "fall_speed", "fall_acceleration", "fall_destroy_from_floor", "max_speed",
    "min_speed", "boost_speed", "boost_acceleration", "boost_num_floor", "swipe_speed", "floor_height", "scale_top",
    "scale_top_height", "scale_top_speed", "scale_bot", "scale_bot_speed", "scale_die", "scale_die_speed",
    // Content server paths.
    "/remote-config.json", "/storage/", "/analytics", "/auth/anonymous", "/me", "/me/picture", "music/", "config/",
    // Members of the files the content server and the settings hold.
    "EnableLogProgress", "ListPlatformBundleInfo", "PlatformName", "UrlServer", "Enable", "BundleInfos", "Name",
    "UrlDownload", "Type", "SubType", "Version", "IsDownloadWhenStart", "IsEnableLog", "ConfigAppInfo", "IdOrNameApp",
    "UrlAssetBundle", "UrlConfigAds", "UrlConfigSocial", "UrlConfigWebView", "UrlConfigSms", "ad_mediation_app_key",
    "ad_second_sdk_key", "appirater_app_id", "store_url", "developer_url", "website_url", "social_email",
    "cloud_messaging_topic", "internet_check_global", "internet_check_local", "game_services_achievement_",
    "game_services_leaderboard_",
    // Analytics lines, reminders and sign-in answers.
    "name", "params", "time", "install_id", "event_id", "events", "due", "title", "message", "user_id", "token",
    "email", "first_name", "friends", "id", "level", "songname", "FACEBOOK", "GOOGLE",
    // Achievements and leaderboards the game services know.
    "Get25stars", "Play100levels", "Unlock10balls", "Unlock20songs", "HighestLevel"};

// The constants are compared with EXPECT_STREQ because EXPECT_EQ on two C strings compares their
// addresses, not their text.
TEST(StoredStrings, ConstantsHoldTheStoredSpellings) {
    EXPECT_STREQ(DataGameSave::DATA_LOCAL_NAME, "datagame");
    EXPECT_STREQ(tw::FileAnalytics::kFileName, "analytics.jsonl");
    EXPECT_STREQ(tw::FileAnalytics::kInstallIdFileName, "install-id");
    EXPECT_STREQ(tw::DesktopNotifications::kFileName, "reminders.json");
    EXPECT_STREQ(tw::GameServiceOutbox::kFileName, "game_services_outbox.json");
    EXPECT_STREQ(tw::ServiceSettings::kFileName, "settings.json");
    EXPECT_STREQ(Toolkit::ForbiddenWordList::kPath, "Configs/fobbiden_word");
    EXPECT_STREQ(Downloads::song_file_extension, ".ogg");
    EXPECT_STREQ(Downloads::config_file_extension, ".csv");
    EXPECT_EQ(Downloads::GetServerPath(DownloadType::Song), "music/");
    EXPECT_EQ(Downloads::GetServerPath(DownloadType::Config), "config/");
    // The name "x" shows how a local path is put together: folder, name, extension. Songs sit in
    // "music/" on the server but in "songs/" locally, while tables use "config/" there and
    // "configs/" here, so one folder name cannot stand in for the other.
    EXPECT_EQ(Downloads::GetLocalPath(DownloadType::Song, "x"), "songs/x.ogg");
    EXPECT_EQ(Downloads::GetLocalPath(DownloadType::Config, "x"), "configs/x.csv");
    // Copied into pairs of std::string so that one comparison covers text, order and number of
    // tables. A table added to kTables fails here until its name and version key are listed too.
    std::vector<std::pair<std::string, std::string>> tables;
    for (const auto& table : Downloads::kTables) tables.emplace_back(table.name, table.versionKey);
    EXPECT_EQ(tables, (std::vector<std::pair<std::string, std::string>>{{"arcade", "ver_arcade"},
                                                                        {"ball", "ver_ball"},
                                                                        {"color", "ver_color"},
                                                                        {"endless", "ver_endless"},
                                                                        {"floor", "ver_floor"},
                                                                        {"general", "ver_general"},
                                                                        {"music", "ver_music"}}));
}

TEST(StoredStrings, PreferenceKeys) {
    // The left side is the constant the game uses, the right side the spelling on disk.
    // string_view makes the comparison one of text, and case counts: "Gold" and "Color" are
    // capitalised while "ball" is not.
    const std::vector<std::pair<std::string_view, std::string_view>> keys = {
        {PrefKeys::Gold, "Gold"},
        {PrefKeys::PassedLevel, "PassedLevel"},
        {PrefKeys::ChosenBall, "ball"},
        {PrefKeys::Color, "Color"},
        {PrefKeys::FirstTime, "FirstTime"},
        {PrefKeys::ChosenLanguage, "MyLocalization"},
        {PrefKeys::AchievementPrefix, "key_achievement_"},
        {PrefKeys::k_user_username, "k_user_username"},
        {PrefKeys::k_user_email, "k_user_email"},
        {PrefKeys::k_user_avatar_url, "k_user_avatar_url"},
        {PrefKeys::k_user_unique_token, "k_user_unique_token"},
        {PrefKeys::k_user_data_change, "k_user_data_change"},
        {PrefKeys::k_user_login_sns, "k_user_login_sns"},
        {PrefKeys::number_level_showads, "number_level_showads"},
        {PrefKeys::number_music_showads, "number_music_showads"},
        {PrefKeys::number_level_showrating, "number_level_showrating"},
        {PrefKeys::number_level_showmusicballpopup, "number_level_showmusicballpopup"},
        {PrefKeys::home_show_reward, "home_show_reward"},
        {PrefKeys::trusted_clock, "trusted_clock"},
        {PrefKeys::BestScoreArcade, "best_score_arcade"},
        {PrefKeys::BeatPlay, "beat_play"},
        {PrefKeys::AudioLatencyMs, "audio_latency_ms"},
    };
    for (const auto& [used, stored] : keys) EXPECT_EQ(used, stored);
    // These keys are built from an argument, so a sample value pins down the prefix and the
    // separator. The underscore in "ball_7" matters beyond this test: the kill loop counts owned
    // balls by keys that start with "ball_", which leaves out the chosen ball's key "ball".
    EXPECT_EQ(PrefKeys::BallOwned(7), "ball_7");
    EXPECT_EQ(PrefKeys::MusicStars(2), "Musiclevel_2");
    EXPECT_EQ(PrefKeys::AchievementUnlocked("Get25stars"), "key_achievement_Get25stars");
    // The same key that kTables must hold as the music table's versionKey, so the two ways of
    // reaching it have to agree.
    EXPECT_EQ(PrefKeys::TableVersion("music"), "ver_music");
    EXPECT_EQ(PrefKeys::BestScoreMusic(4), "best_score_music_4");
}

TEST(StoredStrings, AnalyticsEventNames) {
    const std::vector<std::pair<std::string_view, std::string_view>> events = {
        {AnalyticsManager::PLAY_LEVEL, "play_level"},
        {AnalyticsManager::MUSIC_SONG_PLAY, "music_song_play"},
        {AnalyticsManager::WATCH_VIDEO_REWARD, "watch_video_reward"},
        {AnalyticsManager::CLAIM_GEM_GIFTSHOP, "claim_gem_giftshop"},
        {AnalyticsManager::OPEN_ACHIEVEMENT, "open_achievement"},
        {AnalyticsManager::OPEN_LEADERBOARD, "open_leaderboard"},
        {AnalyticsManager::NOTIFICATION_RECEIVED, "notification_received"},
        {AnalyticsManager::NOTIFICATION_DISMISSED, "notification_dismissed"},
        {AnalyticsManager::NOTIFICATION_OPENED, "notification_opened"},
        {AnalyticsManager::CLICK_PLAY_LEVEL, "click_play_level"},
        {AnalyticsManager::CLICK_TRYAGAIN_LEVEL, "click_tryagain_level"},
        {AnalyticsManager::CLICK_TRYAGAIN_MUSIC, "click_tryagain_music"},
        {AnalyticsManager::REVIVE_PLAY_LEVEL, "revive_play_level"},
        {AnalyticsManager::REVIVE_PLAY_MUSIC, "revive_play_music"},
        {AnalyticsManager::CLICK_LOSEIT_SONG, "click_loseit_song"},
        {AnalyticsManager::CLICK_LOSEIT_BALL, "click_loseit_ball"},
        {AnalyticsManager::CLICK_NOTHANKS_RATING, "click_nothanks_rating"},
    };
    // EXPECT and not ASSERT, so one run reports each changed name instead of stopping at the
    // first.
    for (const auto& [used, stored] : events) EXPECT_EQ(used, stored);
}

TEST(StoredStrings, LiteralsOfTheSourcesKeepTheirSpelling) {
    // The sources are read once and each stored string is looked up in the result. A match needs
    // the whole literal: "prefs.sqlite" is not found inside a longer string, and an SQL statement
    // split into two adjacent literals is stored as two pieces and no longer matches. One
    // occurrence anywhere under src is enough.
    const std::set<std::string> literals = SourceLiterals();
    for (std::string_view stored : kLiteralStrings)
        EXPECT_TRUE(literals.count(std::string(stored))) << "\"" << stored << "\" is no longer in the game's sources";
}

// The music table's song files, level by level: downloads are kept under these names (songs/<file>.ogg and
// its beat map), the server serves them (music/<file>.ogg), and a save keeps songs by their level.
TEST(StoredStrings, SongFilesOfTheMusicTable) {
    // Position gives the level: the seventh name, midnight_spiral, is level 7. Swapping two names
    // would therefore give a saved level a different song, and a new song belongs at the end.
    const std::vector<std::string> files = {
        "sunrise_steps",   "paper_lanterns",   "neon_drift",        "marble_run",      "skyline_hop",
        "candy_cascade",   "midnight_spiral",  "glass_garden",      "tidal_pulse",     "copper_comet",
        "velvet_voltage",  "aurora_tumble",    "pebble_parade",     "walnut_orbit",    "saffron_sails",
        "ember_circuit",   "ginger_satellite", "moss_lagoon",       "quartz_kite",     "basil_thunder",
        "cobalt_pinwheel", "sorbet_sprint",    "nickel_meadow",     "pepper_monsoon",  "porcelain_rally",
        "plum_lighthouse", "cinder_carousel",  "tangerine_gearbox", "juniper_zipline", "lemon_rocket",
        "maple_motorway",  "tinsel_typhoon"};
    std::ifstream table(fs::path(TW_SOURCE_DIR) / "assets/Configs/music.csv");
    std::string row;
    std::getline(table, row);
    // Cells are picked by position below, so the header must keep its column order. Reading it
    // here also leaves just the data rows for the loop. If the table cannot be opened, `row` stays
    // empty and this check fails.
    EXPECT_EQ(row, "level,required_time,required_diamond,diamond,floors,name,price,file_name,difficulty");
    std::vector<std::string> found;
    while (std::getline(table, row)) {
        std::vector<std::string> cells;
        // Splits at each comma. At the last cell find gives npos, which min turns into the row's
        // length, and the next start lies past the end and stops the loop. With <= a trailing
        // comma still yields an empty last cell. Quoting is not understood, so a comma within a
        // song name would make ten cells.
        for (std::size_t start = 0, end; start <= row.size(); start = end + 1) {
            end = std::min(row.find(',', start), row.size());
            cells.push_back(row.substr(start, end - start));
        }
        // An ASSERT, because cells[7] is read below and a shorter row would be indexed past its
        // end.
        ASSERT_EQ(cells.size(), 9u) << row;
        // Levels must run from 1 without gaps: the first row is checked while `found` is empty, so
        // it must say 1. This is what lets a position in `found` stand for a level.
        EXPECT_EQ(cells[0], std::to_string(found.size() + 1));
        found.push_back(cells[7]);
    }
    EXPECT_EQ(found, files);
}

// The save file as the writer leaves it: its name and every member, in order.
using StoredSaveFile = EngineHarness;
// Parses with ordered_json, which keeps members in the order they were written. Plain
// nlohmann::json sorts them by name, and a changed order would go unseen.
TEST_F(StoredSaveFile, WriterUsesTheStoredNameAndMembers) {
    DataGameSave::Unload();
    DataGameSave::CheckInit();
    // The file has to be there after Unload and CheckInit alone, before this test saves anything.
    // Its name is a literal and not DATA_LOCAL_NAME, so a changed constant cannot move both sides
    // together.
    std::ifstream in(DataDir() / "datagame", std::ios::binary);
    ASSERT_TRUE(in) << "no file \"datagame\" in the data folder";
    const auto json = nlohmann::ordered_json::parse(in);
    EXPECT_EQ(MemberNames(json), kSaveFileMembers);
    // The login date is filled in first, so the member names checked below come from a date that
    // holds values.
    DataGameSave::Record()->lastLogin = {1, 2, 2026, 3};
    ASSERT_TRUE(DataGameSave::SaveToLocal());
    const auto saved = nlohmann::ordered_json::parse(DataGameSave::GetJson());
    EXPECT_EQ(MemberNames(saved["lastLogin"]),
              (std::vector<std::string>{"dayLogin", "monthLogin", "yearLogin", "Timeoff"}));
    // The record is reached through static calls, so the one with the made-up date is dropped here
    // and not left behind for a later test.
    DataGameSave::Unload();
}

}  // namespace
