#include "play/GameplayScene.h"

#include <algorithm>

#include "config/DataManager.h"
#include "config/LocalizationManager.h"
#include "config/PlayerSongLevels.h"
#include "foundation/DelayAndImageHelpers.h"
#include "foundation/SaturatingAdd.h"
#include "platform/Random.h"
#include "platform/audio/SoundManager.h"
#include "platform/ui/UiTweens.h"
#include "play/FxCurrency.h"
#include "play/GameManager.h"
#include "play/GameStatics.h"
#include "play/PlayReport.h"
#include "play/Sounds.h"
#include "play/TutorialController.h"
#include "playerdata/DataHelper.h"
#include "playerdata/PrefKeys.h"
#include "services/AdManager.h"
#include "services/GameServicesManager.h"

namespace {
bool IsMusic() { return Data().gameMode == EGameMode::Music; }
}  // namespace

void GameplayScene::Start() {
    GameController* controller = gameController.Get();
    controller->onPassFloor = [this](int n, bool perfect) { OnPassFloor(n, perfect); };
    controller->onEarnDiamond = [this] { OnEarnDiamond(); };
    controller->onBeatDrop = [this] { OnBeatDrop(); };
    controller->onDie = [this] { OnDie(); };
    controller->onReachTheLastFloor = [this] { OnReachTheLastFloor(); };
    controller->gameObject()->SetActive(true);
    // The swipe hint puts the display into its waiting state when it starts.
    if (!TutorialController::Instance()) ReadyPlay();
    ReloadNewgame();
}

void GameplayScene::Update() { RefreshUI(); }

// ---- display states -------------------------------------------------------------

void GameplayScene::Awake() {
    Singleton<GameplayScene>::Awake();
    for (auto [rt, home] : {std::pair{objGem.Get(), &_homeGem}, std::pair{objPause.Get(), &_homePause},
                            std::pair{objlevel.Get(), &_homeLevel}})
        if (rt) *home = rt->anchoredPosition();
    if (objName) _homeName = static_cast<tw::RectTransform*>(objName->transform())->anchoredPosition();
    // The praise words show up mid-fall; they are put in the player's language, and
    // their letters and layout made ready, now.
    for (std::size_t i = 0; i < _perfects.size(); ++i)
        _praiseWords[i] = Toolkit::LocalizationManager::Instance()->LoadKey(_perfects[i]);
    _onBeatWord = Toolkit::LocalizationManager::Instance()->LoadKey(kOnBeatWord);
    if (txtPerfect)
        for (const std::string& word : _praiseWords) txtPerfect->Prepare(word);
    if (txtOnBeat) txtOnBeat->Prepare(_onBeatWord);
}

// Each element has a resting place in the layout; the waiting state holds it 200
// units off toward its screen edge, and the title 200 units below its raised place.
void GameplayScene::Place(tw::RectTransform* rt, tw::Vector2 at, float duration, tw::Ease ease,
                          std::function<void()> onComplete) {
    if (!rt) return;
    if (duration <= 0) {
        rt->SetAnchoredPosition(at);
        return;
    }
    tw::Tween& tween = tw::UiTweens::AnchoredPosition(rt, at, duration).SetEase(ease);
    if (onComplete) tween.OnComplete(std::move(onComplete));
}

void GameplayScene::ReadyPlay() {
    auto* name = objName ? static_cast<tw::RectTransform*>(objName->transform()) : nullptr;
    if (isAnim) isAnim = false;
    if (name) {
        tw::Tweens::Kill(name);
        Place(name, _homeName, 0, tw::Ease::Linear);
    }
    if (objName) objName->SetTextCut(SongTitle(Data().musicLevel));
    if (txtScore) txtScore->gameObject()->SetActive(false);
    Place(objGem.Get(), _homeGem + tw::Vector2(-kSlide, 0), 0, tw::Ease::Linear);
    Place(objPause.Get(), _homePause + tw::Vector2(kSlide, 0), 0, tw::Ease::Linear);
    Place(objlevel.Get(), _homeLevel + tw::Vector2(0, kSlide), 0, tw::Ease::Linear);
}

void GameplayScene::LetsPlay() {
    if (isAnim) return;
    isAnim = true;
    tw::Ref<GameplayScene> self = this;
    auto slideIn = [self] {
        if (!self) return;
        if (self->txtScore) self->txtScore->gameObject()->SetActive(true);
        Place(self->objGem.Get(), self->_homeGem, 0.5f, tw::Ease::OutBack);
        Place(self->objPause.Get(), self->_homePause, 0.5f, tw::Ease::OutBack);
        Place(self->objlevel.Get(), self->_homeLevel, 0.5f, tw::Ease::OutBack);
    };
    if (!objName) {
        slideIn();
        return;
    }
    Place(static_cast<tw::RectTransform*>(objName->transform()), _homeName + tw::Vector2(0, kSlide), 0.5f,
          tw::Ease::InBack, slideIn);
}

// ---- levels ---------------------------------------------------------------------

void GameplayScene::BeginLevel() {
    const int level = IsMusic() ? Data().musicLevel : Data().arcadeLevel;
    PlayReport::BeginLevel(IsMusic() ? "Music" : "Arcade", level);
    _praisePicks.seed(static_cast<std::uint_fast32_t>(level + 1));
}

void GameplayScene::ArmTutorial() {
    if (TutorialController* tutorial = TutorialController::Instance()) tutorial->DelayShow();
}

// The moment plays inside the wait after the finish floor, so it never holds the next level back.
static_assert(LevelCompleteMoment::kSeconds < GameController::kFinishDelaySeconds);

void GameplayScene::ShowLevelComplete() {
    if (!levelComplete) return;
    tw::Ref<GameController> controller = gameController;
    levelComplete->onSkip = [controller] {
        if (controller) controller->SkipFinishDelay();
    };
    // The praise word would sit on the level's title.
    HideWords();
    // A won level pays its reward twice.
    const int reward = Reward();
    levelComplete->Show(Data().arcadeLevel, SaturatingAdd(reward, reward));
}

void GameplayScene::ReloadNewgame() {
    ArmTutorial();
    GameController* controller = gameController.Get();
    controller->isNewgame = true;
    controller->firstGame = true;
    HideWords();
    _score = 0;
    _diamond = 0;
    controller->LoadConfig();
    controller->Initialize();
    _score = 0;
    _diamond = 0;
    _bestAtRunStart = IsMusic() ? BestScores::Music(Data().musicLevel) : BestScores::Arcade();
    _newBestShown = false;
    if (txtNewBest) txtNewBest->gameObject()->SetActive(false);
    BeginLevel();
    SetupUI();
    SetupColor();
    RefreshUI();
}

void GameplayScene::ReloadNext() {
    ArmTutorial();
    GameController* controller = gameController.Get();
    HideWords();
    controller->LoadConfig();
    controller->Initialize();
    BeginLevel();
    SetupUI();
    SetupColor();
    RefreshUI();
}

void GameplayScene::SetupUI() {
    if (levelComplete) levelComplete->Hide();
    if (barProcess) barProcess->Restart();
    if (txtDiamond) txtDiamond->SetText(std::to_string(_diamond));
    ShowScore(false);
}

void GameplayScene::ShowScore(bool grew) {
    if (!txtScore) return;
    txtScore->SetText(std::to_string(_score));
    if (!grew) return;
    tw::Transform* t = txtScore->transform();
    tw::Tweens::Kill(t);
    t->SetLocalScale(tw::Vector3(kScorePop));
    tw::Tweens::Scale(t, 1.0f, kScorePopSeconds).SetEase(tw::Ease::OutQuad);
    if (!_newBestShown && _bestAtRunStart > 0 && _score > _bestAtRunStart) FlashNewBest();
}

void GameplayScene::FlashNewBest() {
    _newBestShown = true;
    if (!txtNewBest) return;
    tw::Ref<tw::Text> label = txtNewBest;
    tw::Tweens::Kill(label.Get());
    tw::Tweens::Kill(label->transform());
    label->gameObject()->SetActive(true);
    label->color.a = 1.0f;
    label->transform()->SetLocalScale(tw::Vector3(0));
    tw::Tweens::Scale(label->transform(), 1.0f, kScorePopSeconds * 2).SetEase(tw::Ease::OutBack);
    tw::UiTweens::Fade(label.Get(), 0.0f, kNewBestSeconds).SetEase(tw::Ease::InQuad).OnComplete([label] {
        if (label) label->gameObject()->SetActive(false);
    });
}

void GameplayScene::SetupColor() {
    for (tw::Text* word : {txtPerfect.Get(), txtOnBeat.Get()})
        if (word) tw::UiTweens::ColorTo(word, gameController->UIColor(), 1.0f);
}

void GameplayScene::RefreshUI() {
    if (barProcess) barProcess->Init(gameController->PassedFloor(), gameController->NumFloor());
}

// ---- scoring --------------------------------------------------------------------

void GameplayScene::OnPassFloor(int numPassedFloor, bool isPerfect) {
    Sounds::Play(&Sounds::floorBreak);
    _score = SaturatingAdd(_score, IsMusic() ? numPassedFloor : numPassedFloor * Data().arcadeLevel);
    PlayReport::UpdateLevel(_score, _diamond);
    ShowScore(true);
    if (isPerfect)
        ShowWord(txtPerfect.Get(), groupPerfert.Get(), _tweenerPerfect,
                 _praiseWords[_praisePicks() % _praiseWords.size()], kPraiseSeconds);
}

void GameplayScene::OnBeatDrop() {
    _score = SaturatingAdd(_score, kOnBeatBonus);
    PlayReport::UpdateLevel(_score, _diamond);
    ShowScore(true);
    ShowWord(txtOnBeat.Get(), groupOnBeat.Get(), _tweenerOnBeat, _onBeatWord, kOnBeatSeconds);
}

void GameplayScene::ShowWord(tw::Text* text, tw::CanvasGroup* group, tw::TweenHandle& tween, const std::string& word,
                             float seconds) {
    if (!text || !group) return;
    if (tween) tw::Tweens::Kill(tween);
    text->gameObject()->SetActive(true);
    text->SetText(word);
    group->alpha = 1.0f;
    tw::Ref<tw::Text> shown = text;
    tween = tw::UiTweens::Fade(group, 0.0f, seconds)
                .OnComplete([shown] {
                    if (shown) shown->gameObject()->SetActive(false);
                })
                .Handle();
}

void GameplayScene::HideWords() {
    for (auto [text, tween] :
         {std::pair{txtPerfect.Get(), &_tweenerPerfect}, std::pair{txtOnBeat.Get(), &_tweenerOnBeat}}) {
        if (*tween) tw::Tweens::Kill(*tween);
        if (text) text->gameObject()->SetActive(false);
    }
}

void GameplayScene::OnEarnDiamond() {
    _diamond += 1;
    FlyGem();
    _score = SaturatingAdd(_score, IsMusic() ? Data().MusicDiamonScore() : Data().ArcadeDiamondScore());
    PlayReport::UpdateLevel(_score, _diamond);
    ShowScore(true);
}

// One gem flies to the counter and is credited when it arrives; then the counter shows
// the level's diamonds.
void GameplayScene::FlyGem() {
    const tw::Vector3 to = objGem ? objGem->position() : tw::Vector3(0);
    tw::Ref<GameplayScene> self = this;
    FxCurrency::Show(
        CurrencyType::Gem, 1, to,
        [self] {
            if (self && self->txtDiamond) self->txtDiamond->SetText(std::to_string(self->_diamond));
        },
        nullptr);
}

// ---- the end of a level ---------------------------------------------------------

void GameplayScene::OnDie() {
    tw::SoundManager::PauseMusic();
    GameStatics::Current().isAnimating = true;
    StartRoutine(DelayAndImageHelpers::CallAfterSeconds(kDeathDelaySeconds, [this] { ShowRevive(); }));
}

// The revive offer: a watched video plays on, a decline ends the level.
void GameplayScene::ShowRevive() {
    tw::Ref<GameController> controller = gameController;
    tw::Ref<GameplayScene> self = this;
    dialogs.showRevive(
        [controller] {
            if (controller) controller->Revive();
        },
        [self] {
            if (self) self->ShowResultPopup(false);
        });
}

int GameplayScene::Reward() const {
    const int rate = IsMusic() ? Data().MusicDiamondPlusRate() : Data().ArcadeDiamondPlusRate();
    return SaturatingAdd(_diamond, _score / rate);
}

// The balance stops at the largest count it can hold rather than wrapping round.
void GameplayScene::Credit(int reward) {
    Data().AddGold(reward);
    PlayReport::AddGems(reward);
}

LevelScore GameplayScene::RecordScore() const {
    LevelScore kept = IsMusic() ? BestScores::RecordMusic(Data().musicLevel, _score) : BestScores::RecordArcade(_score);
    kept.isNewBest = _score > _bestAtRunStart;
    // The player's own songs have no board online.
    if (IsMusic() && kept.isNewBest && !PlayerSongLevels::IsPlayerLevel(Data().musicLevel))
        if (GameServicesManager* gameCenter = GameServicesManager::Instance())
            gameCenter->SubmitSongScore(Data().musicLevel, _score);
    return kept;
}

float GameplayScene::Progress() const {
    return static_cast<float>(gameController->PassedFloor()) / static_cast<float>(gameController->NumFloor());
}

int GameplayScene::StoreStars(int level) const {
    const float p = Progress();
    const int stars = p >= 1.0f ? 3 : p >= 0.7f ? 2 : p >= 0.3f ? 1 : 0;
    if (stars > Data().GetMusicStar(level)) Data().SetMusicStar(level, stars);
    return stars;
}

std::string GameplayScene::SongTitle(int level) {
    GameManager* manager = GameManager::Instance();
    const SongInfo* entry = manager ? manager->SongOf(level) : nullptr;
    return entry && entry->data() ? entry->data()->title : std::string();
}

// Every few won levels (a remote setting per mode) an interstitial is asked for; the
// count starts again whether or not one is shown.
void GameplayScene::RequestInterstitial() {
    _countLevelWin += 1;
    const int every = IsMusic()
                          ? DataHelper::GetInt(PrefKeys::number_music_showads, PrefKeys::number_music_showads_default)
                          : DataHelper::GetInt(PrefKeys::number_level_showads, PrefKeys::number_level_showads_default);
    if (_countLevelWin < every) return;
    if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitial(nullptr);
    _countLevelWin = 0;
}

// A level won beyond the highest Arcade level passed raises it, in either mode.
void GameplayScene::RecordArcadeProgress() {
    DataManager& data = Data();
    if (data.arcadeLevel <= data.ArcadePassedLevel()) return;
    data.SetArcadePassedLevel(data.arcadeLevel);
    GameServicesManager* gameCenter = GameServicesManager::Instance();
    if (!gameCenter) return;
    gameCenter->SubmitScoreLeaderboard(data.arcadeLevel, LeaderboardNames::HighestLevel);
    if (data.arcadeLevel >= GameServicesManager::Goal(AchievementNames::Play100levels))
        gameCenter->SubmitAchievement(AchievementNames::Play100levels);
}

// A won level pays its reward twice. A song ends in its result dialog; an Arcade level
// goes straight on to the next one, the score and diamonds still counting.
void GameplayScene::OnReachTheLastFloor() {
    DataManager& data = Data();
    PlayReport::EndLevel(true);
    const int level = IsMusic() ? data.musicLevel : data.arcadeLevel;
    RequestInterstitial();
    const int reward = Reward();
    Credit(reward);
    RecordArcadeProgress();
    const LevelScore score = RecordScore();
    if (IsMusic()) {
        const int stars = StoreStars(level);
        Credit(reward);
        dialogs.showResultMusic(level, SongTitle(level), reward, stars, score);
        return;
    }
    if (data.arcadeLevel == 0) data.arcadeLevel = 1;
    ShowResultPopup(true);
    data.arcadeLevel = level + 1;
    ReloadNext();
}

// The end of a level lost (or, in Arcade, the second payment of a win): the reward,
// and the result dialog except after an Arcade win.
void GameplayScene::ShowResultPopup(bool IsWin) {
    if (!IsWin) PlayReport::EndLevel(false);
    const int reward = Reward();
    Credit(reward);
    if (IsMusic()) {
        const int level = Data().musicLevel;
        const int stars = StoreStars(level);
        dialogs.showResultMusic(level, SongTitle(level), reward, stars, RecordScore());
        return;
    }
    if (!IsWin) dialogs.showResultNormal(false, RecordScore(), reward, Progress());
}

// ---- pause ----------------------------------------------------------------------

bool GameplayScene::CanShowPause() const {
    return !GameStatics::Current().isAnimating && !GameStatics::Current().isPause && gameController &&
           gameController->CanPause();
}

void GameplayScene::OnClickPause() {
    if (!CanShowPause()) return;
    Sounds::PlayButtonClick();
    gameController->Pause();
    dialogs.showPause();
}

// Sent to the background (minimised, or the page's tab hidden), a level under way stops
// behind the pause dialog, which is there when the player comes back.
void GameplayScene::OnApplicationPause(bool pause) {
    if (!pause || !CanShowPause()) return;
    gameController->Pause();
    dialogs.showPause();
}
