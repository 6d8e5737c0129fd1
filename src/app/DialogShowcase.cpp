/*
 * Brings up one named screen or dialog of the game so it can be looked at or captured as a
 * picture. A static table maps each name to the scene it needs, a wait in frames and a function
 * that opens it, and lookups by name go through that table. Drive, called once a frame, waits for
 * the scene, counts down the wait, opens the entry once and then counts the frames it has been
 * open. Those counters alone decide when drawing is wanted, when the picture is ready and when a
 * picture run ends.
 */
#include "app/DialogShowcase.h"

#include <algorithm>

#include "authored/AuthoredContent.h"
#include "authored/PlayScene.h"
#include "config/DataManager.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "play/GameController.h"
#include "playerdata/BestScores.h"
#include "screens/HomeManager.h"
#include "screens/PopupDownload.h"
#include "screens/PopupMidGame.h"
#include "screens/PopupPause.h"
#include "screens/PopupRanks.h"
#include "screens/PopupRating.h"
#include "screens/PopupResultMusic.h"
#include "screens/PopupResultNormal.h"
#include "screens/PopupRevive.h"
#include "screens/PopupUnlockSong.h"
#include "screens/PopupWatchAd.h"
#include "screens/SceneName.h"
#include "screens/SelectMusicManager.h"

namespace {
// Frames of drawing before the picture is taken, so that what is drawn once first
// (glyph atlases, textures) is in place.
constexpr int kFramesDrawn = 3;
// Frames an opened dialog takes to finish its open animation.
constexpr int kFramesToSettle = 45;
// A screen that has not come by then (a minute at 60 frames a second) never will.
constexpr int kFramesToGiveUp = 3600;

enum class Where { Loading, Play, Home };

const char* SceneOf(Where where) {
    // Indexed by the value of Where, so the order here must match the enum. The strings are
    // static, which keeps the returned pointer valid after the call.
    static const std::string names[] = {FirstSceneName(), PlayScene::kName, SceneNameText(SceneName::Home)};
    return names[static_cast<int>(where)].c_str();
}

HomeManager* Home() { return HomeManager::Instance(); }

// A player's records to show in the ranks: a level reached, bests, songs with stars.
void SampleRecords() {
    DataManager& data = Data();
    // The larger value wins, here and for the stars below, so progress already beyond the sample
    // is not lowered.
    data.SetArcadePassedLevel(std::max(data.ArcadePassedLevel(), 24));
    BestScores::RecordArcade(12480);
    const int stars[] = {3, 2, 1};
    const int scores[] = {2140, 1765, 930};
    for (int song = 1; song <= 3; ++song) {
        data.SetMusicStar(song, std::max(data.GetMusicStar(song), stars[song - 1]));
        BestScores::RecordMusic(song, scores[song - 1]);
    }
}

// An online board to show in the ranks: its first entries, and the player (rank 7)
// between neighbours.
tw::LeaderboardPage SampleBoard() {
    tw::LeaderboardPage page;
    // The same id stands third in `near`, which makes that row, 24 at rank 7, the player's own.
    page.playerId = "a1b2c3d4e5f6";
    const long long top[] = {48, 41, 37, 33, 30};
    const char* ids[] = {"9f3e2d1c0b7a", "5c6d7e8f9a0b", "1a2b3c4d5e6f", "77aa88bb99cc", "0e1f2a3b4c5d"};
    for (int i = 0; i < 5; ++i) page.top.push_back({ids[i], top[i], i + 1});
    const long long around[] = {29, 26, 24, 24, 22};
    const char* near[] = {"d4c3b2a1f0e9", "3344556677aa", "a1b2c3d4e5f6", "bb00cc11dd22", "ee33ff44aa55"};
    const long long ranks[] = {5, 6, 7, 7, 9};  // tied values share a rank
    for (int i = 0; i < 5; ++i) page.around.push_back({near[i], around[i], ranks[i]});
    return page;
}
}  // namespace

struct DialogShowcase::Entry {
    const char* name;
    Where where;
    // Frames the screen runs before the dialog opens (the display's slide-in, the
    // loading bar part-way, the song list filled).
    int framesBefore;
    void (*open)();
};

const std::vector<DialogShowcase::Entry>& DialogShowcase::Entries() {
    // The first entry is also what Find falls back to, so moving it changes what an unknown name
    // shows. Entries with an empty function show the screen itself, yet still count as opened and
    // settle like the others.
    static const std::vector<Entry> entries = {
        {"loading", Where::Loading, 120, [] {}},
        {"home", Where::Home, 30, [] {}},
        {"favourites", Where::Home, 30,
         [] {
             for (SelectMusicManager* tabs : tw::FindObjectsOfType<SelectMusicManager>()) tabs->OnSelectTabFavorite();
         }},
        {"play", Where::Play, 30, [] {}},
        {"pause", Where::Play, 30,
         [] {
             for (GameController* controller : tw::FindObjectsOfType<GameController>()) controller->Pause();
             PopupPause::Show();
         }},
        {"revive", Where::Play, 30, [] { PopupRevive::Show({}, {}); }},
        {"result", Where::Play, 30,
         [] { PopupResultNormal::Show(false, {.score = 1240, .best = 1240, .isNewBest = true}, 8, 0.6f); }},
        {"result-music", Where::Play, 30,
         [] { PopupResultMusic::Show(1, "Tumbling Lights", 12, 2, {.score = 86, .best = 112}); }},
        {"rating", Where::Play, 30, [] { PopupRating::Show({}); }},
        {"mid-game", Where::Play, 30, [] { PopupMidGame::Show(true, {}, false); }},
        {"download", Where::Play, 30, [] { PopupDownload::Show(); }},
        {"settings", Where::Home, 30,
         [] {
             if (HomeManager* home = Home()) home->OnSelectSetting();
         }},
        {"shop", Where::Home, 30,
         [] {
             if (HomeManager* home = Home()) home->OnSelectShop();
         }},
        {"gifts", Where::Home, 30,
         [] {
             if (HomeManager* home = Home()) home->OnGift();
         }},
        {"watch-ad", Where::Home, 30, [] { PopupWatchAd::Show({}); }},
        {"unlock-song", Where::Home, 30, [] { PopupUnlockSong::Show("Midnight Spiral", {}); }},
        {"awards", Where::Home, 30,
         [] {
             if (HomeManager* home = Home()) home->OnAchievements();
         }},
        {"ranks", Where::Home, 30,
         [] {
             SampleRecords();
             if (HomeManager* home = Home()) home->OnLeaderboard();
         }},
        {"ranks-online", Where::Home, 30,
         [] {
             SampleRecords();
             if (HomeManager* home = Home()) home->OnLeaderboard();
             // The page can only be handed over once the ranks dialog exists, so this follows
             // OnLeaderboard; without a dialog the sample board is dropped.
             if (PopupRanks* ranks = PopupRanks::Instance()) ranks->ShowPage(SampleBoard());
         }},
    };
    return entries;
}

const std::vector<std::string>& DialogShowcase::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const Entry& entry : Entries()) list.emplace_back(entry.name);
        return list;
    }();
    return names;
}

// Opens at once, with no check of the scene and no wait; that is left to the caller. An unknown
// name does nothing, as the first entry's function is empty.
void DialogShowcase::Open(const std::string& name) { Find(name).open(); }

const DialogShowcase::Entry& DialogShowcase::Find(const std::string& name) {
    const auto& entries = Entries();
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.name == name; });
    return found == entries.end() ? entries.front() : *found;
}

// Entries of the loading scene, and with them unknown names, give "arcade" too.
std::string DialogShowcase::ModeFor(const std::string& name) {
    return Find(name).where == Where::Home ? "home" : "arcade";
}

DialogShowcase::DialogShowcase(std::string name, bool pictureOnly) : _entry(Find(name)), _pictureOnly(pictureOnly) {}

void DialogShowcase::Drive() {
    ++_frames;
    // Once opened, the scene is no longer checked, and the frame that opened the entry is not
    // counted as open.
    if (_opened) {
        ++_framesOpen;
        return;
    }
    if (tw::SceneManager::ActiveSceneName() != SceneOf(_entry.where)) return;
    // Only frames spent in the right scene count. With framesBefore at 30, the 30th such call
    // opens the entry.
    if (++_framesInScene < _entry.framesBefore) return;
    // Set before the call, so the entry is opened a single time.
    _opened = true;
    _entry.open();
}

bool DialogShowcase::PictureReady() const { return _opened && _framesOpen >= kFramesToSettle; }

// A picture run skips drawing until just before the capture: with 45 frames to settle and 3 to
// draw, it starts at 42 open frames. Otherwise every frame is drawn.
bool DialogShowcase::WantsDrawing() const {
    return !_pictureOnly || (_opened && _framesOpen + kFramesDrawn >= kFramesToSettle);
}

// The limit counts every Drive call from the first, loading included, so a run whose screen never
// came ends on call 3601 with PictureReady still false.
bool DialogShowcase::EndsRun() const { return _pictureOnly && (PictureReady() || _frames > kFramesToGiveUp); }
