#include "play/GameplayScene.h"

#include <algorithm>

#include "config/DataManager.h"
#include "config/LocalizationManager.h"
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
bool IsMusic() { return Data().GameMode == EGameMode::Music; }
}  // namespace

void GameplayScene::Start() {
    GameController* controller = _gameController.Get();
    controller->OnPassFloor = [this](int n, bool perfect) { OnPassFloor(n, perfect); };
    controller->OnEarnDiamond = [this] { OnEarnDiamond(); };
    controller->OnDie = [this] { OnDie(); };
    controller->OnReachTheLastFloor = [this] { OnReachTheLastFloor(); };
    controller->gameObject()->SetActive(true);
    // The swipe hint puts the display into its waiting state when it starts.
    if (!TutorialController::Instance()) ReadyPlay();
    ReloadNewgame();
}

void GameplayScene::Update() { RefreshUI(); }

// ---- display states -------------------------------------------------------------

void GameplayScene::Awake() {
    Singleton<GameplayScene>::Awake();
    for (auto [rt, home] : {std::pair{ObjGem.Get(), &_homeGem}, std::pair{ObjPause.Get(), &_homePause},
                            std::pair{Objlevel.Get(), &_homeLevel}})
        if (rt) *home = rt->anchoredPosition();
    if (ObjName) _homeName = static_cast<tw::RectTransform*>(ObjName->transform())->anchoredPosition();
    // The praise words show up mid-fall; they are put in the player's language, and
    // their letters and layout made ready, now.
    for (std::size_t i = 0; i < _perfects.size(); ++i)
        _praiseWords[i] = Toolkit::LocalizationManager::Instance()->LoadKey(_perfects[i]);
    if (_txtPerfect)
        for (const std::string& word : _praiseWords) _txtPerfect->Prepare(word);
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
    auto* name = ObjName ? static_cast<tw::RectTransform*>(ObjName->transform()) : nullptr;
    if (IsAnim) IsAnim = false;
    if (name) {
        tw::Tweens::Kill(name);
        Place(name, _homeName, 0, tw::Ease::Linear);
    }
    if (ObjName) ObjName->SetText(SongTitle(Data().MusicLevel));
    if (_txtScore) _txtScore->gameObject()->SetActive(false);
    Place(ObjGem.Get(), _homeGem + tw::Vector2(-kSlide, 0), 0, tw::Ease::Linear);
    Place(ObjPause.Get(), _homePause + tw::Vector2(kSlide, 0), 0, tw::Ease::Linear);
    Place(Objlevel.Get(), _homeLevel + tw::Vector2(0, kSlide), 0, tw::Ease::Linear);
}

void GameplayScene::LetsPlay() {
    if (IsAnim) return;
    IsAnim = true;
    tw::Ref<GameplayScene> self = this;
    auto slideIn = [self] {
        if (!self) return;
        if (self->_txtScore) self->_txtScore->gameObject()->SetActive(true);
        Place(self->ObjGem.Get(), self->_homeGem, 0.5f, tw::Ease::OutBack);
        Place(self->ObjPause.Get(), self->_homePause, 0.5f, tw::Ease::OutBack);
        Place(self->Objlevel.Get(), self->_homeLevel, 0.5f, tw::Ease::OutBack);
    };
    if (!ObjName) {
        slideIn();
        return;
    }
    Place(static_cast<tw::RectTransform*>(ObjName->transform()), _homeName + tw::Vector2(0, kSlide), 0.5f,
          tw::Ease::InBack, slideIn);
}

// ---- levels ---------------------------------------------------------------------

void GameplayScene::BeginReport() {
    PlayReport::BeginLevel(IsMusic() ? "Music" : "Arcade", IsMusic() ? Data().MusicLevel : Data().ArcadeLevel);
}

void GameplayScene::ArmTutorial() {
    if (TutorialController* tutorial = TutorialController::Instance()) tutorial->DelayShow();
}

// The moment plays inside the wait after the finish floor, so it never holds the next level back.
static_assert(LevelCompleteMoment::kSeconds < GameController::kFinishDelaySeconds);

void GameplayScene::ShowLevelComplete() {
    if (!LevelComplete) return;
    tw::Ref<GameController> controller = _gameController;
    LevelComplete->OnSkip = [controller] {
        if (controller) controller->SkipFinishDelay();
    };
    // The praise word would sit on the level's title.
    if (_tweenerPerfect) tw::Tweens::Kill(_tweenerPerfect);
    if (_txtPerfect) _txtPerfect->gameObject()->SetActive(false);
    // A won level pays its reward twice.
    const int reward = Reward();
    LevelComplete->Show(Data().ArcadeLevel, SaturatingAdd(reward, reward));
}

void GameplayScene::ReloadNewgame() {
    ArmTutorial();
    GameController* controller = _gameController.Get();
    controller->IsNewgame = true;
    controller->FirstGame = true;
    if (_txtPerfect) _txtPerfect->gameObject()->SetActive(false);
    _score = 0;
    _diamond = 0;
    controller->LoadConfig();
    controller->Initialize();
    _score = 0;
    _diamond = 0;
    _bestAtRunStart = IsMusic() ? BestScores::Music(Data().MusicLevel) : BestScores::Arcade();
    _newBestShown = false;
    if (_txtNewBest) _txtNewBest->gameObject()->SetActive(false);
    BeginReport();
    SetupUI();
    SetupColor();
    RefreshUI();
}

void GameplayScene::ReloadNext() {
    ArmTutorial();
    GameController* controller = _gameController.Get();
    if (_txtPerfect) _txtPerfect->gameObject()->SetActive(false);
    controller->LoadConfig();
    controller->Initialize();
    BeginReport();
    SetupUI();
    SetupColor();
    RefreshUI();
}

void GameplayScene::SetupUI() {
    if (LevelComplete) LevelComplete->Hide();
    if (BarProcess) BarProcess->Restart();
    if (_txtDiamond) _txtDiamond->SetText(std::to_string(_diamond));
    ShowScore(false);
}

void GameplayScene::ShowScore(bool grew) {
    if (!_txtScore) return;
    _txtScore->SetText(std::to_string(_score));
    if (!grew) return;
    tw::Transform* t = _txtScore->transform();
    tw::Tweens::Kill(t);
    t->SetLocalScale(tw::Vector3(kScorePop));
    tw::Tweens::Scale(t, 1.0f, kScorePopSeconds).SetEase(tw::Ease::OutQuad);
    if (!_newBestShown && _bestAtRunStart > 0 && _score > _bestAtRunStart) FlashNewBest();
}

void GameplayScene::FlashNewBest() {
    _newBestShown = true;
    if (!_txtNewBest) return;
    tw::Ref<tw::Text> label = _txtNewBest;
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
    if (_txtPerfect) tw::UiTweens::ColorTo(_txtPerfect.Get(), _gameController->UIColor(), 1.0f);
}

void GameplayScene::RefreshUI() {
    if (BarProcess) BarProcess->Init(_gameController->PassedFloor(), _gameController->NumFloor());
}

// ---- scoring --------------------------------------------------------------------

void GameplayScene::OnPassFloor(int numPassedFloor, bool isPerfect) {
    Sounds::Play(&Sounds::_break);
    _score = SaturatingAdd(_score, IsMusic() ? numPassedFloor : numPassedFloor * Data().ArcadeLevel);
    PlayReport::UpdateLevel(_score, _diamond);
    ShowScore(true);
    if (!isPerfect || !_txtPerfect || !_groupPerfert) return;
    if (_tweenerPerfect) tw::Tweens::Kill(_tweenerPerfect);
    _txtPerfect->gameObject()->SetActive(true);
    _txtPerfect->SetText(
        _praiseWords[static_cast<std::size_t>(tw::Random::Range(0, static_cast<int>(_praiseWords.size())))]);
    _groupPerfert->alpha = 1.0f;
    tw::Ref<tw::Text> text = _txtPerfect;
    _tweenerPerfect = tw::UiTweens::Fade(_groupPerfert.Get(), 0.0f, 2.0f)
                          .OnComplete([text] {
                              if (text) text->gameObject()->SetActive(false);
                          })
                          .Handle();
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
    const tw::Vector3 to = ObjGem ? ObjGem->position() : tw::Vector3(0);
    tw::Ref<GameplayScene> self = this;
    FxCurrency::Show(
        CurrencyType::Gem, 1, to,
        [self] {
            if (self && self->_txtDiamond) self->_txtDiamond->SetText(std::to_string(self->_diamond));
        },
        nullptr);
}

// ---- the end of a level ---------------------------------------------------------

void GameplayScene::OnDie() {
    tw::SoundManager::PauseMusic();
    GameStatics::Current().IsAnimating = true;
    StartRoutine(DelayAndImageHelpers::CallAfterSeconds(kDeathDelaySeconds, [this] { ShowRevive(); }));
}

// The revive offer: a watched video plays on, a decline ends the level.
void GameplayScene::ShowRevive() {
    tw::Ref<GameController> controller = _gameController;
    tw::Ref<GameplayScene> self = this;
    Dialogs.ShowRevive(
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
    LevelScore kept = IsMusic() ? BestScores::RecordMusic(Data().MusicLevel, _score) : BestScores::RecordArcade(_score);
    kept.isNewBest = _score > _bestAtRunStart;
    if (IsMusic() && kept.isNewBest)
        if (GameServicesManager* gameCenter = GameServicesManager::Instance())
            gameCenter->SubmitSongScore(Data().MusicLevel, _score);
    return kept;
}

float GameplayScene::Progress() const {
    return static_cast<float>(_gameController->PassedFloor()) / static_cast<float>(_gameController->NumFloor());
}

int GameplayScene::StoreStars(int level) const {
    const float p = Progress();
    const int stars = p >= 1.0f ? 3 : p >= 0.7f ? 2 : p >= 0.3f ? 1 : 0;
    if (stars > Data().GetMusicStar(level)) Data().SetMusicStar(level, stars);
    return stars;
}

std::string GameplayScene::SongTitle(int level) {
    GameManager* manager = GameManager::Instance();
    if (!manager || level < 1 || level > static_cast<int>(manager->songList.size())) return {};
    const auto& song = manager->songList[static_cast<std::size_t>(level - 1)].data();
    return song ? song->Title : std::string();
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
    if (data.ArcadeLevel <= data.ArcadePassedLevel()) return;
    data.SetArcadePassedLevel(data.ArcadeLevel);
    GameServicesManager* gameCenter = GameServicesManager::Instance();
    if (!gameCenter) return;
    gameCenter->SubmitScoreLeaderboard(data.ArcadeLevel, LeaderboardNames::HighestLevel);
    if (data.ArcadeLevel >= GameServicesManager::Goal(AchievementNames::Play100levels))
        gameCenter->SubmitAchievement(AchievementNames::Play100levels);
}

// A won level pays its reward twice. A song ends in its result dialog; an Arcade level
// goes straight on to the next one, the score and diamonds still counting.
void GameplayScene::OnReachTheLastFloor() {
    DataManager& data = Data();
    PlayReport::EndLevel(true);
    const int level = IsMusic() ? data.MusicLevel : data.ArcadeLevel;
    RequestInterstitial();
    const int reward = Reward();
    Credit(reward);
    RecordArcadeProgress();
    const LevelScore score = RecordScore();
    if (IsMusic()) {
        const int stars = StoreStars(level);
        Credit(reward);
        Dialogs.ShowResultMusic(level, SongTitle(level), reward, stars, score);
        return;
    }
    if (data.ArcadeLevel == 0) data.ArcadeLevel = 1;
    ShowResultPopup(true);
    data.ArcadeLevel = level + 1;
    ReloadNext();
}

// The end of a level lost (or, in Arcade, the second payment of a win): the reward,
// and the result dialog except after an Arcade win.
void GameplayScene::ShowResultPopup(bool IsWin) {
    if (!IsWin) PlayReport::EndLevel(false);
    const int reward = Reward();
    Credit(reward);
    if (IsMusic()) {
        const int level = Data().MusicLevel;
        const int stars = StoreStars(level);
        Dialogs.ShowResultMusic(level, SongTitle(level), reward, stars, RecordScore());
        return;
    }
    if (!IsWin) Dialogs.ShowResultNormal(false, RecordScore(), reward, Progress());
}

// ---- pause ----------------------------------------------------------------------

bool GameplayScene::CanShowPause() const {
    return !GameStatics::Current().IsAnimating && !GameStatics::Current().IsPause && _gameController &&
           _gameController->CanPause();
}

void GameplayScene::OnClickPause() {
    if (!CanShowPause()) return;
    Sounds::PlayButtonClick();
    _gameController->Pause();
    Dialogs.ShowPause();
}

// Sent to the background (minimised, or the page's tab hidden), a level under way stops
// behind the pause dialog, which is there when the player comes back.
void GameplayScene::OnApplicationPause(bool pause) {
    if (!pause || !CanShowPause()) return;
    _gameController->Pause();
    Dialogs.ShowPause();
}
