/*
 * Keeps scores and unlocks on this machine, then queues them and sends them to the cloud one at a
 * time. ReportScore and UnlockAchievement add to mOutbox and call Flush; Flush sends the front
 * item, and Finish either removes it or sets the time of the next try. The pump calls Flush too,
 * which is how waiting writes and a postponed sign-in get going without a new call from the game.
 * Cloud answers hold a weak pointer to mSelf and check it before they touch this object.
 */
#include "platform/services/OnlineGameServices.h"

#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/services/CloudServices.h"
#include "platform/services/FramePump.h"

namespace tw {

namespace {
// A refusal that sending again cannot change (an implausible score, an unknown board or
// achievement): the write is dropped. A 401 here means signing in again failed, and
// time-outs, throttling and server faults pass: those are kept.
bool RefusedForGood(long status) {
    // 404 is final and 429 is not; a status below 400, 0 included, is not final either, so such a
    // write stays queued.
    return status >= 400 && status < 500 && status != 401 && status != 408 && status != 429;
}
}  // namespace

OnlineGameServices::OnlineGameServices(CloudServices& cloud, const std::filesystem::path& outboxFile)
    : mCloud(cloud), mOutbox(outboxFile) {}

// The pump's callback holds a bare `this`, so it must be released before the members go.
OnlineGameServices::~OnlineGameServices() { FramePump::Release(mPump); }

void OnlineGameServices::DefineLeaderboard(const std::string& id, const std::string& title) {
    mLocal.DefineLeaderboard(id, title);
}

void OnlineGameServices::DefineAchievement(const std::string& id, const std::string& title,
                                           const std::string& description) {
    mLocal.DefineAchievement(id, title, description);
}

void OnlineGameServices::Authenticate(Done done) {
    // The local services need their own sign-in, as they show the screens. It is repeated when the
    // cloud's sign-in succeeds, because one made offline does not count.
    mLocal.Authenticate({});
    FramePump::Ensure(mPump, [this] { Flush(); });
    if (!mCloud.Reachable()) {  // offline nothing is asked: the writes wait, and the sign-in is made once online
        mSignInWhenOnline = true;
        if (done) done(false);
        return;
    }
    SignIn(std::move(done));
}

void OnlineGameServices::SignIn(Done done) {
    // Cleared before the call, so that a Flush made while the answer is on its way does not start
    // a second sign-in.
    mSignInWhenOnline = false;
    mCloud.SignInAnonymously(
        [self = std::weak_ptr<OnlineGameServices*>(mSelf), done](const CloudServices::SignIn& answer) {
            // Runs ahead of the check, so the caller gets its answer even when this object is
            // gone. Locking afterwards also covers a callback that destroys it.
            if (done) done(answer.ok);
            if (const auto alive = self.lock()) {
                if (answer.ok) {
                    (*alive)->mPlayerId = answer.userId;
                    (*alive)->mLocal.Authenticate({});
                }
                (*alive)->Flush();
            }
        });
}

void OnlineGameServices::ReadLeaderboard(const std::string& leaderboardId, PageDone done) {
    const std::string path = "/leaderboard/" + leaderboardId;
    mCloud.CallGameService(
        path, "",
        [this, path, done, self = std::weak_ptr<OnlineGameServices*>(mSelf)](CloudServices::ServiceReply reply) {
            std::optional<LeaderboardPage> page;
            // The lock is tested before mPlayerId is read, so an answer that outlives this object
            // yields no page and ends at the next line.
            if (reply.status / 100 == 2 && self.lock()) page = LeaderboardPage::FromTop(reply.body, mPlayerId);
            if (!page) return done(std::nullopt);
            mCloud.CallGameService(path + "/me", "",
                                   [page = std::move(*page), done](CloudServices::ServiceReply mine) mutable {
                                       // Any other status still delivers the page, as the first
                                       // read left it.
                                       if (mine.status / 100 == 2) page.ReadMine(mine.body);
                                       done(std::move(page));
                                   });
        });
}

void OnlineGameServices::ReportScore(const std::string& leaderboardId, std::int64_t score, Done done) {
    LocalGameServices::KeepScore(leaderboardId, score);
    mOutbox.AddScore(leaderboardId, score);
    Flush();
    // True means that the write is queued, not that the service took it.
    if (done) done(true);
}

void OnlineGameServices::UnlockAchievement(const std::string& achievementId, UnlockDone done) {
    LocalGameServices::KeepUnlock(achievementId);
    mOutbox.AddAchievement(achievementId);
    Flush();
    if (done) done(true, 0);
}

void OnlineGameServices::Flush() {
    // A score can be reported before Authenticate was ever called, so the pump is ensured here as
    // well.
    FramePump::Ensure(mPump, [this] { Flush(); });
    if (!mCloud.Reachable()) return;
    if (mSignInWhenOnline) SignIn({});
    // After a failure at 100.0 s mNextTry is 130.0, so calls before then return here, those for
    // new writes included.
    if (mSending || Time::unscaledTimeAsDouble() < mNextTry) return;
    const std::optional<GameServiceOutbox::Item> item = mOutbox.Front();
    if (!item) return;
    // Set before the call: if the answer came within it, setting the flag afterwards would undo
    // Finish and block all later sends.
    mSending = true;
    mCloud.CallGameService(item->path, item->body.dump(),
                           [self = std::weak_ptr<OnlineGameServices*>(mSelf)](CloudServices::ServiceReply reply) {
                               if (const auto alive = self.lock()) (*alive)->Finish(reply.status, reply.error);
                           });
}

void OnlineGameServices::Finish(long status, const std::string& error) {
    mSending = false;
    if (status / 100 == 2 || RefusedForGood(status)) {
        if (status / 100 != 2)
            Log::Warning("[OnlineGameServices] a write was refused (HTTP " + std::to_string(status) + ")");
        // The item leaves the queue only once its answer is known. A refused one goes too, or it
        // would hold up those behind it; the next is then sent without the retry delay.
        mOutbox.PopFront();
        Flush();
        return;
    }
    Log::Info("[OnlineGameServices] the game service did not take a write (" +
              (error.empty() ? "HTTP " + std::to_string(status) : error) + "); kept for later");
    mNextTry = Time::unscaledTimeAsDouble() + kRetrySeconds;
}

}  // namespace tw
