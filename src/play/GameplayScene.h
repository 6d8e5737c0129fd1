#pragma once
#include <array>
#include <functional>
#include <random>
#include <string>

#include "foundation/Singleton.h"
#include "platform/Object.h"
#include "platform/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/GameController.h"
#include "play/LevelCompleteMoment.h"
#include "play/LevelDialogs.h"
#include "play/ProgressBarController.h"
#include "playerdata/BestScores.h"

// The conductor of the play scene: starts and restarts levels, keeps the level's
// score and diamonds, drives the heads-up display and ends the level.
class GameplayScene : public Singleton<GameplayScene> {
public:
    static constexpr float kSlide = 200.0f;
    static constexpr float kDeathDelaySeconds = 0.8f;
    static constexpr float kScorePop = 1.2f;  // the score's size just after it grew
    static constexpr float kScorePopSeconds = 0.2f;
    static constexpr float kNewBestSeconds = 1.6f;                        // the in-play "NEW BEST!" fades over this
    static constexpr int kOnBeatBonus = 2;                                // points for a drop on the beat
    static constexpr float kPraiseSeconds = 2.0f, kOnBeatSeconds = 0.9f;  // how long each word fades

    tw::Ref<GameController> gameController;
    tw::Ref<ProgressBarController> barProcess;
    tw::Ref<tw::Text> txtDiamond;
    tw::Ref<tw::Text> txtScore;    // the score, climbing as floors are passed
    tw::Ref<tw::Text> txtNewBest;  // "NEW BEST!", once in a run, as the score passes the best
    tw::Ref<tw::Text> txtPerfect;
    tw::Ref<tw::CanvasGroup> groupPerfert;
    // "ON BEAT!", under the gems at the side: the praise words' place is crossed by the
    // ball at the top of its bounce.
    tw::Ref<tw::Text> txtOnBeat;
    tw::Ref<tw::CanvasGroup> groupOnBeat;
    tw::Ref<tw::RectTransform> objGem, objPause, objlevel;
    tw::Ref<tw::Text> objName;
    tw::Ref<LevelCompleteMoment> levelComplete;
    bool isAnim = false;
    LevelDialogs dialogs;  // set by the scene's builder

    void ReadyPlay();
    void LetsPlay();
    void OnClickPause();
    // A level under way that may stop now: not finishing, not over, no pause or countdown up.
    bool CanShowPause() const;
    // The moment of an Arcade win, shown from the finish floor; a press on it goes on to
    // the next level at once.
    void ShowLevelComplete();

    int Score() const { return _score; }
    int Diamond() const { return _diamond; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool pause) override;

    // The level flow, public for the buttons, the dialogs and the tests.
    void ReloadNewgame();
    void ReloadNext();
    void OnPassFloor(int numPassedFloor, bool isPerfect);
    void OnEarnDiamond();
    // A drop on the beat: the bonus, and "ON BEAT!" for a moment.
    void OnBeatDrop();
    void OnDie();
    void OnReachTheLastFloor();
    void ShowResultPopup(bool IsWin);

private:
    void SetupUI();
    void SetupColor();
    void RefreshUI();
    // Writes the score into the display, with a small pop when it grew.
    void ShowScore(bool grew);
    // The first time in a run the score passes a best there was, "NEW BEST!" flashes.
    void FlashNewBest();
    // Keeps the score as the mode's best where it beats it; new best against the best
    // the run started with (an Arcade run's score counts on through its wins).
    LevelScore RecordScore() const;
    // A level begins: its report, and the praise words' picks drawn afresh for it.
    void BeginLevel();
    // The level's reward: its diamonds and its score over the mode's rate.
    int Reward() const;
    // Adds the reward to the gems (and to the play report).
    static void Credit(int reward);
    // The share of the level's floors passed.
    float Progress() const;
    // The song's stars from the share passed, stored when better; returns them.
    int StoreStars(int level) const;
    void RequestInterstitial();
    void RecordArcadeProgress();
    // The revive offer, shortly after a death.
    void ShowRevive();
    // The title of the song of `level`; empty for a level outside the song list.
    static std::string SongTitle(int level);
    void FlyGem();
    // Shows `word` on `text`, fading its `group` out over `seconds`.
    static void ShowWord(tw::Text* text, tw::CanvasGroup* group, tw::TweenHandle& tween, const std::string& word,
                         float seconds);
    // Hides the praise word and "ON BEAT!".
    void HideWords();
    void ArmTutorial();
    static void Place(tw::RectTransform* rt, tw::Vector2 at, float duration, tw::Ease ease,
                      std::function<void()> onComplete = {});

    static inline const std::array<const char*, 6> _perfects = {"Beautiful", "Perfect", "Excellent",
                                                                "Awesome",   "Great",   "Wonderful"};
    std::array<std::string, _perfects.size()> _praiseWords;
    // Picks the praise words on a generator of the scene's own, seeded by the level, so
    // that how often the player is praised leaves the game's random numbers (the tower's
    // items) alone.
    std::minstd_rand _praisePicks;
    static constexpr const char* kOnBeatWord = "ON BEAT!";
    std::string _onBeatWord;
    tw::TweenHandle _tweenerPerfect, _tweenerOnBeat;
    int _score = 0;
    int _diamond = 0;
    int _countLevelWin = 0;
    int _bestAtRunStart = 0;
    bool _newBestShown = false;
    tw::Vector2 _homeGem{0, 0}, _homePause{0, 0}, _homeLevel{0, 0}, _homeName{0, 0};
};
