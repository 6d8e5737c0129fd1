// Every reader of JSON that comes from outside the game (downloads, answers, files of
// the data folder) refuses a document whose members are of another kind, nests too
// deep or holds numbers that do not fit, and never lets the JSON library throw.
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "content/BundleDownloads.h"
#include "platform/AssetBundle.h"
#include "platform/services/AnalyticsOutbox.h"
#include "platform/services/DesktopNotifications.h"
#include "platform/services/HttpCloud.h"
#include "platform/services/RemoteConfigDocument.h"
#include "services/CoreConfig.h"
#include "support/EngineHarness.h"

namespace {
// The brackets balance, so the text is valid JSON and only its depth of 100000 levels can be the
// reason to refuse it.
const std::string kDeep = std::string(100000, '[') + std::string(100000, ']');

// Each method reduces one reader to a yes or no, so a single table of cases can drive them all.
class OutsideJson : public EngineHarness {
protected:
    // Whether the reader took the document (in whole or in part).
    using Reader = std::function<bool(const std::string& text)>;

    bool Bundle(const std::string& text) {
        std::string problem;
        const bool taken = tw::AssetBundle::FromBytes(text, problem) != nullptr;
        // The problem text must be empty exactly when a bundle is returned.
        EXPECT_EQ(taken, problem.empty());
        return taken;
    }
    bool RemoteConfig(const std::string& text) {
        std::string problem;
        return tw::RemoteConfigDocument::Parse(text, problem).has_value();
    }
    bool SignIn(const std::string& text) { return tw::HttpCloud::ParseSignIn(text).ok; }
    bool Reminders(const std::string& text) {
        // The stream is a temporary, so the file is written and closed before the reader opens it.
        // Opening it also empties it, so no case sees the text of the one before.
        std::ofstream(DataDir() / tw::DesktopNotifications::kFileName) << text;
        return !tw::DesktopNotifications(DataDir() / tw::DesktopNotifications::kFileName,
                                         [](auto&, auto&) { return true; })
                    .Pending()
                    .empty();
    }
    // The oldest events as an upload takes them, written out as the upload sends them.
    bool Analytics(const std::string& text) {
        std::ofstream(DataDir() / "analytics.jsonl") << text << "\n";
        const auto batch = tw::AnalyticsOutbox(DataDir() / "analytics.jsonl").Peek(10);
        // The text is thrown away; the call is here so that an exception while writing the events
        // out would be caught by the test's no-throw check.
        batch.events.dump();
        return !batch.events.empty();
    }
    // The bootstrap record, true when the log flag was taken from it.
    bool Bootstrap(const std::string& text) {
        const auto info = CoreConfig::Parse(text);
        // A document that parses but whose flag was ignored counts as not taken, which is how the
        // case with "yes" for the flag is judged.
        return info && info->isEnableLog;
    }
    // The bundle catalogue, true when its first bundle's version was taken.
    bool Catalogue(const std::string& text) {
        const auto config = BundleCatalogue::Parse(text);
        // The list checks come first because the index into each list is valid only when it is not
        // empty. A version left at 0 counts as not taken.
        return config && !config->listPlatformBundleInfo.empty() &&
               !config->listPlatformBundleInfo[0].bundleInfos.empty() &&
               config->listPlatformBundleInfo[0].bundleInfos[0].version != 0;
    }
};
}  // namespace

TEST_F(OutsideJson, MembersOfAnotherKindDeepNestingAndHugeNumbersAreRefused) {
    const std::string bundle = R"("format": "tumblewick-bundle", "assets": {"a": "text"})";
    // Left open after the version, so each case adds a value and the closing brackets: "3}]}]}"
    // completes a catalogue whose first bundle has version 3.
    const std::string catalogue = R"({"ListPlatformBundleInfo": [{"BundleInfos": [{"Version": )";
    // Each reader has one good document, so its refusals cannot come from refusing everything. The
    // large numbers are picked to look harmless when cut down: 4294967297 is 2^32 + 1 and becomes
    // 1 in 32 bits, -4294967297 becomes -1, and 18446744073709551615 is 2^64 - 1, which becomes -1
    // as a signed 64-bit number. A reader that narrowed without checking would take them.
    const struct Case {
        const char* reader;
        std::string text;
        bool taken;
    } cases[] = {
        {"bundle", "{" + bundle + "}", true},
        {"bundle", R"({"format": "tumblewick-bu)dle", "format": {"intro": "la la"}})", false},
        {"bundle", R"({"format": 7, "assets": {}})", false},
        {"bundle", R"({"format": "tumblewick-bundle", "assets": ["a"]})", false},
        {"bundle", R"({"format": "tumblewick-bundle", "assets": {"a": {"b": 1}}})", false},
        {"bundle", R"({"assets": {"a": "text"}, "format": )" + kDeep + "}", false},
        {"remote config", R"({"song_list_version": "3"})", true},
        {"remote config", R"({"song_list_version": {"a": 1}})", false},
        {"remote config", "{\"a\": " + kDeep + "}", false},
        {"sign-in", R"({"user_id": "u", "token": "t"})", true},
        {"sign-in", R"({"user_id": ["u"], "token": "t"})", false},
        {"sign-in", R"({"user_id": "u", "token": 12})", false},
        {"reminders", R"([{"id": 1, "title": "Tumblewick", "message": "Come back", "due": 5}])", true},
        {"reminders", R"([{"id": 1, "title": 3, "message": "Come back", "due": 5}])", false},
        {"reminders", R"([{"id": 1, "title": "Tumblewick", "message": null, "due": 5}])", false},
        {"reminders", R"([{"id": 1, "title": "Tumblewick", "message": "Come back", "due": "soon"}])", false},
        {"reminders", R"([{"id": 4294967297, "title": "Tumblewick", "message": "Come back", "due": 5}])", false},
        {"reminders", R"([{"id": 1, "due": 18446744073709551615}])", false},
        {"analytics", R"({"name": "level_start", "params": {}})", true},
        {"analytics", "{\"name\": \"level_start\", \"params\": " + kDeep + "}", false},
        {"bootstrap", R"({"IsEnableLog": true})", true},
        {"bootstrap", R"({"IsEnableLog": "yes", "ConfigAppInfo": {"UrlAssetBundle": 5}})", false},
        {"catalogue", catalogue + "3}]}]}", true},
        {"catalogue", catalogue + "4294967297}]}]}", false},
        {"catalogue", catalogue + "-4294967297}]}]}", false},
        {"catalogue", catalogue + "\"3\"}]}]}", false},
    };
    // The keys must match the reader names in the table; at() throws for an unknown one, which the
    // no-throw check then reports.
    const std::map<std::string, Reader> readers = {
        {"bundle", [this](const std::string& t) { return Bundle(t); }},
        {"remote config", [this](const std::string& t) { return RemoteConfig(t); }},
        {"sign-in", [this](const std::string& t) { return SignIn(t); }},
        {"reminders", [this](const std::string& t) { return Reminders(t); }},
        {"analytics", [this](const std::string& t) { return Analytics(t); }},
        {"bootstrap", [this](const std::string& t) { return Bootstrap(t); }},
        {"catalogue", [this](const std::string& t) { return Catalogue(t); }},
    };
    for (const Case& c : cases) {
        // Cut to 120 characters because the deep documents are over 200000 long.
        SCOPED_TRACE(std::string(c.reader) + ": " + c.text.substr(0, 120));
        // Starts as the opposite of what is expected, so a reader that throws before answering
        // fails the comparison as well.
        bool taken = !c.taken;
        EXPECT_NO_THROW(taken = readers.at(c.reader)(c.text));
        EXPECT_EQ(taken, c.taken);
    }
}
