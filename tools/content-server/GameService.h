#pragma once
#include <optional>
#include <string>

#include <httplib.h>

#include "ScoreStore.h"
#include "TokenSigner.h"

// The game service's routes, for signed-in players (a sign-in token from POST
// /auth/anonymous as "Authorization: Bearer <token>"; a missing, forged or expired one gets
// 401 on every write and on the player's own reads, and the game signs in again):
//   POST /leaderboard/HighestLevel    {"submission_id": text, "value": level}: 200 {"stored": bool}
//                                     (false: that submission was taken before), 422 when implausible
//   GET  /leaderboard/HighestLevel    {"top": [{"user_id", "value", "rank"}, ...]}, the first 100
//   GET  /leaderboard/HighestLevel/me {"rank", "value", "around": [...]}, the player and two either side
//   POST /achievements                {"name": one of the game's four}: 200 {"new": bool}
//   GET  /achievements                {"achievements": [names]}
class GameService {
public:
    GameService(const TokenSigner& signer, ScoreStore& store, long long tokenLifetimeSeconds)
        : mSigner(signer), mStore(store), mTokenLifetime(tokenLifetimeSeconds) {}
    void Register(httplib::Server& server);

    static long long Now();

private:
    // The signed-in player of `request`; nothing (and `response` set to 401) otherwise.
    std::optional<std::string> Player(const httplib::Request& request, httplib::Response& response) const;
    void SubmitLevel(const httplib::Request& request, httplib::Response& response);
    void ReportAchievement(const httplib::Request& request, httplib::Response& response);

    const TokenSigner& mSigner;
    ScoreStore& mStore;
    long long mTokenLifetime;
};
