/*
 * Answers the leaderboard and achievement routes, checking requests here and leaving storage to
 * the ScoreStore. Register ties each route to a lambda that captures this, so the service must
 * outlive the server's use of those routes. Handlers that act for a player call Player first and
 * stop when it returns nothing, because the 401 is then already written. Posted bodies are parsed
 * within bounds and checked field by field before the store is called.
 */
#include "GameService.h"

#include <array>
#include <chrono>

#include <nlohmann/json.hpp>

#include "platform/BoundedJson.h"

namespace {
constexpr int kTop = 100;
constexpr int kNeighbours = 2;
constexpr std::size_t kMaxSubmissionId = 64;
constexpr std::array<const char*, 4> kAchievements = {"Play100levels", "Unlock10balls", "Unlock20songs", "Get25stars"};

void Answer(httplib::Response& response, const nlohmann::json& body) {
    response.set_content(body.dump(), "application/json");
}

// Starting from an explicit array makes an empty result come out as [] rather than null.
nlohmann::json Listed(const std::vector<ScoreStore::Entry>& entries) {
    nlohmann::json list = nlohmann::json::array();
    for (const ScoreStore::Entry& entry : entries)
        list.push_back({{"user_id", entry.userId}, {"value", entry.level}, {"rank", entry.rank}});
    return list;
}
}  // namespace

// Whole seconds since the epoch by the system clock, used alike for signing tokens, checking them
// and dating submissions.
long long GameService::Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::optional<std::string> GameService::Player(const httplib::Request& request, httplib::Response& response) const {
    constexpr std::string_view kScheme = "Bearer ";
    const std::string header = request.get_header_value("Authorization");
    // The scheme is matched exactly, with its capital and its space; an absent header reads as an
    // empty string and falls through to the 401.
    if (header.starts_with(kScheme)) {
        if (auto user = mSigner.SignedInUser(header.substr(kScheme.size()), Now(), mTokenLifetime)) return user;
    }
    response.status = 401;
    response.set_header("WWW-Authenticate", "Bearer error=\"invalid_token\"");
    Answer(response, {{"error", "sign in again"}});
    return std::nullopt;
}

void GameService::Register(httplib::Server& server) {
    server.Post("/leaderboard/HighestLevel", [this](const httplib::Request& request, httplib::Response& response) {
        SubmitLevel(request, response);
    });
    server.Get("/leaderboard/HighestLevel", [this](const httplib::Request&, httplib::Response& response) {
        Answer(response, {{"top", Listed(mStore.Top(kTop))}});
    });
    server.Get("/leaderboard/HighestLevel/me", [this](const httplib::Request& request, httplib::Response& response) {
        const auto player = Player(request, response);
        if (!player) return;
        const std::vector<ScoreStore::Entry> around = mStore.Around(*player, kNeighbours);
        // The list mixes the player with the neighbours, so the player's own entry is looked up
        // for rank and value; a player not in it gets 404.
        for (const ScoreStore::Entry& entry : around) {
            if (entry.userId != *player) continue;
            Answer(response, {{"rank", entry.rank}, {"value", entry.level}, {"around", Listed(around)}});
            return;
        }
        response.status = 404;
    });
    server.Post("/achievements", [this](const httplib::Request& request, httplib::Response& response) {
        ReportAchievement(request, response);
    });
    server.Get("/achievements", [this](const httplib::Request& request, httplib::Response& response) {
        if (const auto player = Player(request, response))
            Answer(response, {{"achievements", mStore.Achievements(*player)}});
    });
}

void GameService::SubmitLevel(const httplib::Request& request, httplib::Response& response) {
    const auto player = Player(request, response);
    if (!player) return;
    const nlohmann::json body = tw::ParseBoundedJson(request.body);
    const auto id = body.is_object() ? body.find("submission_id") : body.end();
    const auto value = body.is_object() ? body.find("value") : body.end();
    // Stays empty when the field is absent or is not accepted as a whole number, and the test
    // below turns either into a 400.
    const std::optional<long long> level =
        value != body.end() ? tw::JsonWholeNumber<long long>(*value) : std::optional<long long>();
    // The order matters: get<std::string>() throws on a JSON value of another type, so presence
    // and type are tested before it. The length is counted in bytes.
    if (id == body.end() || !id->is_string() || id->get<std::string>().empty() ||
        id->get<std::string>().size() > kMaxSubmissionId || !level) {
        response.status = 400;
        return;
    }
    // Stored and AlreadyTaken both answer 200, so a game that repeats a submission with the same
    // id learns it was taken instead of getting an error.
    switch (mStore.SubmitLevel(*player, id->get<std::string>(), *level, Now())) {
    case ScoreStore::Outcome::Stored: Answer(response, {{"stored", true}}); break;
    case ScoreStore::Outcome::AlreadyTaken: Answer(response, {{"stored", false}}); break;
    case ScoreStore::Outcome::Refused: response.status = 422; break;
    }
}

void GameService::ReportAchievement(const httplib::Request& request, httplib::Response& response) {
    const auto player = Player(request, response);
    if (!player) return;
    const nlohmann::json body = tw::ParseBoundedJson(request.body);
    const auto name = body.is_object() ? body.find("name") : body.end();
    // Names must match the list exactly, capitals included, before they reach the store.
    if (name == body.end() || !name->is_string() ||
        std::find(kAchievements.begin(), kAchievements.end(), name->get<std::string>()) == kAchievements.end()) {
        response.status = 400;
        return;
    }
    Answer(response, {{"new", mStore.AddAchievement(*player, name->get<std::string>())}});
}
