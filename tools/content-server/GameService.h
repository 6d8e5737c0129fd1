#pragma once
#include <optional>
#include <string>
#include <utility>

#include <httplib.h>

#include "ScoreStore.h"
#include "SongScoreLimits.h"
#include "TokenSigner.h"

// The game service's routes, for signed-in players (a sign-in token from POST
// /auth/anonymous as "Authorization: Bearer <token>"; a missing, forged or expired one gets
// 401 on every write and on the player's own reads, and the game signs in again):
//   POST /leaderboard/HighestLevel    {"submission_id": text, "value": level}: 200 {"stored": bool}
//                                     (false: that submission was taken before), 422 when implausible
//   GET  /leaderboard/HighestLevel    {"top": [{"user_id", "value", "rank"}, ...]}, the first 100
//   GET  /leaderboard/HighestLevel/me {"rank", "value", "around": [...]}, the player and two either side
//   POST /leaderboard/Song/<level>   the same for a song's best score, 422 past what its level
//                                     can give (SongScoreLimits), 404 for a song not in the table
//   GET  /leaderboard/Song/<level>, GET /leaderboard/Song/<level>/me   as for HighestLevel
//   POST /achievements                {"name": one of the game's four}: 200 {"new": bool}
//   GET  /achievements                {"achievements": [names]}
class GameService {
public:
    GameService(const TokenSigner& signer, ScoreStore& store, long long tokenLifetimeSeconds, SongScoreLimits limits)
        : mSigner(signer), mStore(store), mTokenLifetime(tokenLifetimeSeconds), mLimits(std::move(limits)) {}
    void Register(httplib::Server& server);

    static long long Now();

    // The signed-in player of `request`; nothing (and `response` set to 401) otherwise.
    std::optional<std::string> Player(const httplib::Request& request, httplib::Response& response) const;

private:
    // The signed-in player's rank, value and neighbours on `board`.
    void AnswerMine(const ScoreStore::Board& board, const httplib::Request& request, httplib::Response& response) const;
    // The song board of a /leaderboard/Song/<level> request; nothing (and 404) for a song
    // not in the table.
    std::optional<ScoreStore::Board> SongBoard(const httplib::Request& request, httplib::Response& response) const;
    static std::optional<std::pair<std::string, long long>> Submission(const httplib::Request& request,
                                                                       httplib::Response& response);
    static void AnswerOutcome(ScoreStore::Outcome outcome, httplib::Response& response);
    void SubmitLevel(const httplib::Request& request, httplib::Response& response);
    void SubmitSongScore(const httplib::Request& request, httplib::Response& response);
    void ReportAchievement(const httplib::Request& request, httplib::Response& response);

    const TokenSigner& mSigner;
    ScoreStore& mStore;
    long long mTokenLifetime;
    SongScoreLimits mLimits;
};
