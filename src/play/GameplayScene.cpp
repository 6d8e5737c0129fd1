#include "play/GameplayScene.h"

#include "config/DataManager.h"
#include "foundation/MyCoroutiner.h"
#include "foundation/MySingleton.h"
#include "play/GameStatics.h"
#include "play/PlayReport.h"
#include "platform/Random.h"
#include "platform/audio/SoundManager.h"
#include "platform/ui/UiTweens.h"

namespace {
DataManager& Data() { return *MyClasses::MySingleton<DataManager>::Instance(); }
bool IsMusic() { return Data().GameMode == EGameMode::Music; }
}  // namespace

void GameplayScene::Start() {
    GameController* controller = _gameController.Get();
    controller->OnPassFloor = [this](int n, bool perfect) { _OnPassFloor(n, perfect); };
    controller->OnEarnDiamond = [this] { _OnEarnDiamond(); };
    controller->OnDie = [this] { _OnDie(); };
    controller->OnReachTheLastFloor = [this] { _OnReachTheLastFloor(); };
    controller->gameObject()->SetActive(true);
    ReadyPlay();
    _ReloadNewgame();
}

void GameplayScene::Update() { _RefreshUI(); }

// ---- display states -------------------------------------------------------------

void GameplayScene::_Slide(tw::RectTransform* rt, tw::Vector2 by, float duration, tw::Ease ease) {
    if (!rt) return;
    if (duration <= 0) {
        rt->SetAnchoredPosition(rt->anchoredPosition() + by);
        return;
    }
    tw::UiTweens::AnchoredPosition(rt, rt->anchoredPosition() + by, duration).SetEase(ease);
}

void GameplayScene::ReadyPlay() {
    if (IsAnim) {
        IsAnim = false;
        if (ObjName) _Slide(static_cast<tw::RectTransform*>(ObjName->transform()), {0, -kSlide}, 0, tw::Ease::Linear);
    }
    // The title of the chosen song; none when the choice is not a song of the list.
    const int level = Data().MusicLevel;
    const bool known = level >= 1 && level <= Data().MusicHighestLevel();
    if (ObjName) ObjName->SetText(known ? Data().GetMusicConfig(level).Namesong : std::string());
    _Slide(ObjGem.Get(), {-kSlide, 0}, 0, tw::Ease::Linear);
    _Slide(ObjPause.Get(), {kSlide, 0}, 0, tw::Ease::Linear);
    _Slide(Objlevel.Get(), {0, kSlide}, 0, tw::Ease::Linear);
}

void GameplayScene::LetsPlay() {
    if (IsAnim) return;
    IsAnim = true;
    tw::Ref<GameplayScene> self = this;
    auto slideIn = [self] {
        if (!self) return;
        _Slide(self->ObjGem.Get(), {kSlide, 0}, 0.5f, tw::Ease::OutBack);
        _Slide(self->ObjPause.Get(), {-kSlide, 0}, 0.5f, tw::Ease::OutBack);
        _Slide(self->Objlevel.Get(), {0, -kSlide}, 0.5f, tw::Ease::OutBack);
    };
    if (!ObjName) {
        slideIn();
        return;
    }
    auto* name = static_cast<tw::RectTransform*>(ObjName->transform());
    tw::UiTweens::AnchoredPosition(name, name->anchoredPosition() + tw::Vector2(0, kSlide), 0.5f)
        .SetEase(tw::Ease::InBack)
        .OnComplete(slideIn);
}

// ---- levels ---------------------------------------------------------------------

void GameplayScene::_BeginReport() {
    PlayReport::BeginLevel(IsMusic() ? "Music" : "Arcade", IsMusic() ? Data().MusicLevel : Data().ArcadeLevel);
}

void GameplayScene::_ReloadNewgame() {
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
    _BeginReport();
    _SetupUI();
    _SetupColor();
    _RefreshUI();
}

void GameplayScene::_ReloadNext() {
    GameController* controller = _gameController.Get();
    if (_txtPerfect) _txtPerfect->gameObject()->SetActive(false);
    controller->LoadConfig();
    controller->Initialize();
    _BeginReport();
    _SetupUI();
    _SetupColor();
    _RefreshUI();
}

void GameplayScene::_SetupUI() {
    if (BarProcess) BarProcess->Restart();
    if (_txtDiamond) _txtDiamond->SetText(std::to_string(_diamond));
}

void GameplayScene::_SetupColor() {
    if (_txtPerfect) tw::UiTweens::ColorTo(_txtPerfect.Get(), _gameController->UIColor(), 1.0f);
}

void GameplayScene::_RefreshUI() {
    if (BarProcess) BarProcess->Init(_gameController->PassedFloor(), _gameController->NumFloor());
}

// ---- scoring --------------------------------------------------------------------

void GameplayScene::_OnPassFloor(int numPassedFloor, bool isPerfect) {
    _score += IsMusic() ? numPassedFloor : numPassedFloor * Data().ArcadeLevel;
    PlayReport::UpdateLevel(_score, _diamond);
    if (!isPerfect || !_txtPerfect || !_groupPerfert) return;
    if (_tweenerPerfect) tw::Tweens::Kill(_tweenerPerfect);
    _txtPerfect->gameObject()->SetActive(true);
    _txtPerfect->SetText(_perfects[static_cast<std::size_t>(tw::Random::Range(0, static_cast<int>(_perfects.size())))]);
    _groupPerfert->alpha = 1.0f;
    tw::Ref<tw::Text> text = _txtPerfect;
    _tweenerPerfect = tw::UiTweens::Fade(_groupPerfert.Get(), 0.0f, 2.0f)
                          .OnComplete([text] {
                              if (text) text->gameObject()->SetActive(false);
                          })
                          .Handle();
}

void GameplayScene::_OnEarnDiamond() {
    _diamond += 1;
    _CreditFlyingGem();
    _score += IsMusic() ? Data().MusicDiamonScore() : Data().ArcadeDiamondScore();
    PlayReport::UpdateLevel(_score, _diamond);
}

// Each diamond is worth one gem at once; the flying-gem effect will carry it to the counter.
void GameplayScene::_CreditFlyingGem() {
    Data().SetGold(Data().Gold() + 1);
    if (_txtDiamond) _txtDiamond->SetText(std::to_string(_diamond));
}

// ---- the end of a level ---------------------------------------------------------

tw::Routine GameplayScene::_AfterSeconds(tw::Ref<GameplayScene> scene, float seconds, void (GameplayScene::*step)()) {
    co_await tw::WaitForSeconds(seconds);
    if (GameplayScene* self = scene.Get()) (self->*step)();
}

void GameplayScene::_OnDie() {
    tw::SoundManager::PauseMusic();
    GameStatics::IsAnimating = true;
    MyClasses::MyCoroutiner::Start(_AfterSeconds(this, kDeathDelaySeconds, &GameplayScene::_ShowRevive));
}

void GameplayScene::_ShowRevive() { _ShowResultPopup(false); }

int GameplayScene::_Reward() const {
    const int rate = IsMusic() ? Data().MusicDiamondPlusRate() : Data().ArcadeDiamondPlusRate();
    return _diamond + _score / rate;
}

void GameplayScene::_StoreStars() {
    const float p = static_cast<float>(_gameController->PassedFloor()) / static_cast<float>(_gameController->NumFloor());
    const int stars = p >= 1.0f ? 3 : p >= 0.7f ? 2 : p >= 0.3f ? 1 : 0;
    const int level = Data().MusicLevel;
    if (stars > Data().GetMusicStar(level)) Data().SetMusicStar(level, stars);
}

void GameplayScene::_OnReachTheLastFloor() {
    DataManager& data = Data();
    PlayReport::EndLevel(true);
    const int level = IsMusic() ? data.MusicLevel : data.ArcadeLevel;
    _countLevelWin += 1;
    data.SetGold(data.Gold() + _Reward());
    if (data.ArcadeLevel > data.ArcadePassedLevel()) data.SetArcadePassedLevel(data.ArcadeLevel);
    if (IsMusic()) {
        _StoreStars();
        return;
    }
    if (data.ArcadeLevel == 0) data.ArcadeLevel = 1;
    data.ArcadeLevel = level + 1;
    _ReloadNext();
}

void GameplayScene::_ShowResultPopup(bool IsWin) {
    if (!IsWin) PlayReport::EndLevel(false);
    Data().SetGold(Data().Gold() + _Reward());
    if (IsMusic()) {
        _StoreStars();
        return;
    }
    if (!IsWin) MyClasses::MyCoroutiner::Start(_AfterSeconds(this, kLossRestartSeconds, &GameplayScene::_RestartAfterLoss));
}

void GameplayScene::_RestartAfterLoss() {
    GameStatics::IsAnimating = false;
    GameStatics::PlayFirst = true;
    ReadyPlay();
    _ReloadNewgame();
    tw::SoundManager::ResumeMusic();
}

// ---- pause ----------------------------------------------------------------------

// The pause dialog is a later screen; until then the button pauses and, pressed
// again, resumes.
void GameplayScene::_OnClickPause() {
    if (GameStatics::IsAnimating) return;
    GameController* controller = _gameController.Get();
    if (controller->IsPaused())
        controller->Resume();
    else
        controller->Pause();
}
