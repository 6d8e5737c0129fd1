// The screens and dialogs as laid out, at each window shape and in each shipped
// language: nothing a player reads or presses is cut by the screen, by its dialog or by
// a clipping viewport; pressable things do not cover one another; labels do not run
// into each other or over their boxes; a moving picture on a button stays on it; every
// visible button has a handler. The checks work on the laid-out rectangles and the
// measured text, not on pixels. (That each translation fits its label is the concern
// of the localized-label test; here the texts are the ones the screens show.)
#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/DialogShowcase.h"
#include "app/RenderHost.h"
#include "config/DataManager.h"
#include "config/LocalizationManager.h"
#include "config/PlayerSongLevels.h"
#include "content/PlayerSongs.h"
#include "home_scene_fixture.h"
#include "platform/Device.h"
#include "platform/audio/SoundManager.h"
#include "platform/render/Letterbox.h"
#include "platform/services/ScriptedAdNetwork.h"
#include "platform/services/ScriptedGameServices.h"
#include "platform/services/ServiceBackends.h"
#include "platform/services/ServiceSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ListView.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/GameStatics.h"
#include "playerdata/DataGameSave.h"
#include "playerdata/DataHelper.h"
#include "playerdata/PrefKeys.h"
#include "screens/BallShowcase.h"
#include "screens/ButtonShop.h"
#include "screens/HomeManager.h"
#include "screens/PlayerSongShelf.h"
#include "screens/PopupMidGame.h"
#include "screens/PopupResultMusic.h"
#include "screens/PopupUnlockSong.h"
#include "screens/Scenes.h"
#include "screens/SelectMusicManager.h"
#include "screens/SongListController.h"
#include "screens/TabSelectMusic.h"
#include "services/GameServicesManager.h"
#include "support/BrowserStandIn.h"

using Toolkit::LocalizationManager;
using ELanguage = LocalizationManager::ELanguage;

namespace {
const tw::RectTransform* RectOf(const tw::Component* c) {
    return static_cast<const tw::RectTransform*>(c->transform());
}

constexpr ELanguage kShipped[] = {ELanguage::English, ELanguage::Vietnamese, ELanguage::French, ELanguage::German,
                                  ELanguage::Spanish};
// Window shapes: a phone, a tall phone and a desktop window lying on its side.
constexpr struct { int width, height; } kWindows[] = {{540, 960}, {1080, 2340}, {1280, 720}};
constexpr float kSlack = 1.0f;  // pixels
// Time a pressed button has to show what it did: a shared screenshot is handed over
// after two seconds.
constexpr float kSecondsToAnswer = 2.5f;

std::string PathOf(const tw::Transform* t) {
    std::string path = t->gameObject()->name;
    for (const tw::Transform* p = t->parent(); p; p = p->parent()) path = p->gameObject()->name + "/" + path;
    return path;
}

bool Inside(const tw::Rect& inner, const tw::Rect& outer) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.width <= outer.x + outer.width + kSlack &&
           inner.y + inner.height <= outer.y + outer.height + kSlack;
}

// Overlapping by more than the slack on both axes.
bool Meet(const tw::Rect& a, const tw::Rect& b) {
    const tw::Rect common = tw::Rect::Intersect(a, b);
    return common.width > kSlack && common.height > kSlack;
}

// The screen rectangle of the characters a label draws.
tw::Rect InkOf(const tw::Text& text) {
    const tw::TextLayout& layout = text.layout();
    const tw::Rect box = text.rectTransform()->rect();
    float x0 = INFINITY, x1 = -INFINITY;
    for (const tw::TextLine& line : layout.lines()) {
        if (line.count == 0) continue;
        const float start = layout.glyphs()[static_cast<std::size_t>(line.first)].pen.x;
        x0 = std::min(x0, start);
        x1 = std::max(x1, start + line.width);
    }
    if (!(x0 < x1)) return {};
    const int row = static_cast<int>(text.alignment()) / 3;
    const float spare = box.height - layout.size().y;
    const float top = box.y + box.height - (row == 0 ? 0.0f : row == 1 ? spare * 0.5f : spare);
    const tw::Rect world = text.rectTransform()->WorldBounds();
    const float sx = box.width > 0 ? world.width / box.width : 1, sy = box.height > 0 ? world.height / box.height : 1;
    return {world.x + (x0 - box.x) * sx, world.y + (top - layout.size().y - box.y) * sy, (x1 - x0) * sx,
            layout.size().y * sy};
}

// The clipping viewports above `t`, nearest first.
std::vector<const tw::RectTransform*> MasksAbove(const tw::Transform* t) {
    std::vector<const tw::RectTransform*> masks;
    for (const tw::Transform* p = t->parent(); p; p = p->parent())
        if (p->gameObject()->GetComponent<tw::RectMask>()) masks.push_back(static_cast<const tw::RectTransform*>(p));
    return masks;
}

// The part of an element its viewports let be seen.
tw::Rect Visible(const tw::RectTransform* rt) {
    tw::Rect bounds = rt->WorldBounds();
    for (const tw::RectTransform* mask : MasksAbove(rt)) bounds = tw::Rect::Intersect(bounds, mask->WorldBounds());
    return bounds;
}

// What one screen or dialog shows: its visible buttons and labels, checked together.
class Layer {
public:
    Layer(tw::GameObject* root, std::string where) : mWhere(std::move(where)) {
        for (tw::Button* button : root->GetComponentsInChildren<tw::Button>())
            if (Shown(RectOf(button))) mButtons.push_back(button);
        for (tw::Text* text : root->GetComponentsInChildren<tw::Text>())
            if (!text->text().empty() && text->color.a > 0 && Shown(text->rectTransform())) mTexts.push_back(text);
        mPanel = root->transform()->Find("Panel");
    }

    const std::vector<const tw::Button*>& buttons() const { return mButtons; }

    void Check() const {
        const tw::Rect screen{0, 0, static_cast<float>(tw::Screen::width), static_cast<float>(tw::Screen::height)};
        auto whole = [&](const tw::RectTransform* rt, const char* kind) {
            const tw::Rect bounds = rt->WorldBounds();
            EXPECT_TRUE(Inside(bounds, screen))
                << mWhere << ": " << kind << " " << PathOf(rt) << " is cut by the screen";
            if (mPanel && IsUnder(rt, mPanel)) {
                EXPECT_TRUE(Inside(bounds, static_cast<const tw::RectTransform*>(mPanel)->WorldBounds()))
                    << mWhere << ": " << kind << " " << PathOf(rt) << " is cut by its dialog";
            }
            for (const tw::RectTransform* mask : MasksAbove(rt))
                EXPECT_TRUE(Inside(bounds, mask->WorldBounds()))
                    << mWhere << ": " << kind << " " << PathOf(rt) << " is cut by " << PathOf(mask);
        };
        for (const tw::Button* button : mButtons) {
            whole(RectOf(button), "button");
            EXPECT_GT(button->onClick.listenerCount(), 0u)
                << mWhere << ": button " << PathOf(RectOf(button)) << " does nothing";
            ExpectPicturesStayOn(*button);
        }
        for (std::size_t i = 0; i < mButtons.size(); ++i)
            for (std::size_t j = i + 1; j < mButtons.size(); ++j) {
                const tw::RectTransform *a = RectOf(mButtons[i]), *b = RectOf(mButtons[j]);
                if (IsUnder(a, b) || IsUnder(b, a)) continue;
                EXPECT_FALSE(Meet(Visible(a), Visible(b)))
                    << mWhere << ": buttons " << PathOf(a) << " and " << PathOf(b) << " cover each other";
            }
        for (const tw::Text* text : mTexts) {
            whole(text->rectTransform(), "label");
            const tw::Rect box = text->rectTransform()->rect();
            const tw::Vector2 size = text->layout().size();
            EXPECT_TRUE(size.x <= box.width + kSlack && size.y <= box.height + kSlack)
                << mWhere << ": label " << PathOf(text->rectTransform()) << " \"" << text->text() << "\" (" << size.x
                << " x " << size.y << ") runs over its box (" << box.width << " x " << box.height << ")";
        }
        for (std::size_t i = 0; i < mTexts.size(); ++i)
            for (std::size_t j = i + 1; j < mTexts.size(); ++j)
                EXPECT_FALSE(Meet(InkOf(*mTexts[i]), InkOf(*mTexts[j])))
                    << mWhere << ": labels " << PathOf(mTexts[i]->rectTransform()) << " \"" << mTexts[i]->text()
                    << "\" and " << PathOf(mTexts[j]->rectTransform()) << " \"" << mTexts[j]->text() << "\" overlap";
    }

private:
    static bool IsUnder(const tw::Transform* t, const tw::Transform* ancestor) {
        for (const tw::Transform* p = t; p; p = p->parent())
            if (p == ancestor) return true;
        return false;
    }
    // Shown: active, and not wholly clipped away by a viewport (rows and tiles
    // scrolled out of sight are hidden, not cut).
    static bool Shown(const tw::RectTransform* rt) {
        if (!rt->gameObject()->activeInHierarchy()) return false;
        for (const tw::RectTransform* mask : MasksAbove(rt))
            if (!Meet(rt->WorldBounds(), mask->WorldBounds())) return false;
        return true;
    }
    // A hopping ball on a button stays on it at the top of its hop, its glow included.
    // The ball and its glow are round, so they are measured upright: rocking in the
    // screen's plane turns their square boxes, not what they cover.
    void ExpectPicturesStayOn(const tw::Button& button) const {
        const tw::Rect on = RectOf(&button)->WorldBounds();
        for (BallShowcase* showcase : button.gameObject()->GetComponentsInChildren<BallShowcase>()) {
            tw::RectTransform* render = showcase->render.Get();
            if (!render) continue;
            const tw::Vector2 rest = render->anchoredPosition();
            const tw::Quaternion rocked = render->localRotation();
            render->SetLocalEulerAngles({0, 0, 0});
            for (float y : {0.0f, showcase->hopHeight}) {
                render->SetAnchoredPosition({rest.x, y});
                for (tw::Graphic* picture : render->gameObject()->GetComponentsInChildren<tw::Graphic>())
                    EXPECT_TRUE(Inside(picture->rectTransform()->WorldBounds(), on))
                        << mWhere << ": " << PathOf(picture->rectTransform()) << " leaves its button "
                        << PathOf(RectOf(&button)) << " at height " << y;
            }
            render->SetAnchoredPosition(rest);
            render->SetLocalRotation(rocked);
        }
    }

    std::string mWhere;
    std::vector<const tw::Button*> mButtons;
    std::vector<const tw::Text*> mTexts;
    const tw::Transform* mPanel = nullptr;
};

// Every dialog the showcase can open.
std::vector<std::string> Dialogs() {
    std::vector<std::string> dialogs;
    for (const std::string& name : DialogShowcase::Names())
        if (name != "loading" && name != "home" && name != "favourites" && name != "my-songs" && name != "play")
            dialogs.push_back(name);
    return dialogs;
}

// What a player could see, hear or what the game keeps: every shown label's text, every
// shown pressable picture's sprite, the open dialogs, the scenes asked for, the videos
// asked for, the player's data, the game-services screens asked for, the music playing
// and the links handed to the desktop. (Colours and places are left out: they move on
// their own.)
std::string Fingerprint(const tw::ScriptedAdNetwork& network, const tw::ScriptedGameServices& games,
                        const BrowserStandIn& browser) {
    std::ostringstream out;
    for (const tw::Text* text : tw::FindObjectsOfType<tw::Text>()) out << text->text() << '|';
    for (const tw::Image* image : tw::FindObjectsOfType<tw::Image>())
        if (image->raycastTarget) out << image->sprite() << ';';
    const DataManager& data = Data();
    out << Popups::Stacks().size() << '/' << tw::SceneManager::LoadRequests() << '/' << network.rewardedShows << '/'
        << data.Gold() << '/' << data.BallId() << '/' << data.musicLevel << '/' << static_cast<int>(data.gameMode)
        << '/' << DataGameSave::Record()->listFavoriteSong.size() << '/' << DataGameSave::Record()->isEnableVibrate
        << '/' << GameStatics::Current().currentTab << '/' << GameStatics::Current().isPlaySong << '/'
        << GameStatics::Current().isPause << '/' << games.screens.size() << '/' << games.authentications << '/'
        << tw::SoundManager::CurrentMusic() << '/' << tw::SoundManager::IsMusicPlaying() << '/' << browser.Opened();
    return out.str();
}

class ScreenLayout : public HomeSceneFixture {
protected:
    void SetUp() override {
        HomeSceneFixture::SetUp();
        DataGameSave::Record()->listFavoriteSong = {1, 2};
    }
    // The picture a window of this size lays out: the portrait picture inside it.
    static void UseWindow(int width, int height) {
        const tw::Letterbox view = tw::Letterbox::Fit(width, height, RenderHost::kPortraitAspect);
        tw::Screen::width = view.width;
        tw::Screen::height = view.height;
    }
    // Home, or the play field (the dialogs of play and its results).
    void EnterScreenOf(const std::string& name) {
        if (name == "home" || DialogShowcase::ModeFor(name) == "home") {
            Scenes::Current() = SceneName::Home;
            EnterHome();
        } else {
            Scenes::Current() = SceneName::PlayScene;
            Play();
        }
    }
    void Settle() {
        StepUntil([] { return !GameStatics::Current().isAnimating; }, 3.0f);
        Step(2);
    }
    // Every tab (the list reopens on the tab last used); "My songs" empty (its hint) and
    // with a song of the player's (its row's delete button).
    void CheckHome(const std::string& where) {
        auto* tabs = tw::GameObject::Find("Canvas Page")->GetComponent<SelectMusicManager>();
        tabs->OnSelectTabAll();
        Settle();
        // Every row of the list, three rows (a page) at a time: each title must show whole.
        tw::ListView& list = *SongListController::Instance()->myScroller;
        for (int row = 0; row < list.numberOfCells(); row += 3) {
            list.JumpToIndex(std::min(row, list.numberOfCells() - 3));
            Settle();
            Layer(tw::GameObject::Find("Canvas Page"), where + ", home, all songs from row " + std::to_string(row))
                .Check();
        }
        list.SetScrollPosition(0);
        tabs->OnSelectTabFavorite();
        Settle();
        Layer(tw::GameObject::Find("Canvas Page"), where + ", home, favourites").Check();
        tabs->OnSelectTabMine();
        Settle();
        ASSERT_TRUE(tw::GameObject::Find("EmptyHint")) << "the hint of an empty My songs shows";
        Layer(tw::GameObject::Find("Canvas Page"), where + ", home, my songs, empty").Check();
        PlayerSongs::Place(SampleSong(), DataDir());
        PlayerSongShelf::Added(SampleSong().level);
        Settle();
        EXPECT_FALSE(tw::GameObject::Find("EmptyHint")) << "a song of the player's hides the hint";
        Layer(tw::GameObject::Find("Canvas Page"), where + ", home, my songs").Check();
        PlayerSongs::Clear();
        PlayerSongShelf::Added(1);
    }
    static MusicModel SampleSong() {
        MusicModel song;
        song.level = PlayerSongLevels::kFirstLevel;
        song.title = "A Long Song Title Brought From Home";
        song.fileName = PlayerSongs::FileNameOf(song.level);
        song.difficulty = "normal";
        song.floorTypes.assign(20, EFloorType::Easy);
        return song;
    }
    void CheckDialog(const std::string& dialog, const std::string& where) {
        EnterScreenOf(dialog);
        DialogShowcase::Open(dialog);
        Settle();
        ASSERT_FALSE(Popups::Stacks().empty()) << dialog;
        Popups* shown = Popups::Stacks().back().Get();
        ASSERT_NE(shown, nullptr) << dialog;
        Layer(shown->gameObject(), where + ", " + dialog).Check();
        shown->Disable();
        shown->gameObject()->SetActive(false);
        ResetDialogFlags();
    }
};
}  // namespace

// A button that shows what is already chosen (the open tab, the highlighted ball) has
// nothing left to do; one switched off (the open tab of the ranks) cannot be pressed.
bool AlreadyChosen(const tw::Button& button) {
    if (!button.IsInteractable()) return true;
    if (const auto* tab = button.gameObject()->GetComponent<TabSelectMusic>())
        return tab->imgTab->gameObject()->activeInHierarchy();
    if (const auto* ball = button.gameObject()->GetComponent<ButtonShop>()) return ball->goSelect->activeInHierarchy();
    return false;
}

// Each visible button of home and of every dialog, opened over the screen where the
// player meets it, pressed on a fresh screen, changes something a player sees or hears
// or the game keeps (the links of the settings set, as the gallery sets them).
TEST_F(ScreenLayout, EveryVisibleButtonDoesSomethingYouCanSee) {
    auto& games = tw::ServiceBackends::InstallGames(std::make_unique<tw::ScriptedGameServices>());
    games.signedIn = true;
    const BrowserStandIn browser(DataDir());
    std::ofstream(DataDir() / "settings.json") << R"({"store_url": "https://store.example/tumblewick",
        "developer_url": "https://store.example/maker", "website_url": "https://maker.example/"})";
    tw::ServiceSettings::Reload();
    std::vector<std::string> screens = Dialogs();
    screens.insert(screens.begin(), "home");
    for (const std::string& screen : screens) {
        for (std::size_t i = 0;; ++i) {
            GameStatics::Current().currentTab = 0;
            EnterScreenOf(screen);
            StartAds();
            tw::GameObject::Create("GameServicesManager")->AddComponent<GameServicesManager>();
            if (screen != "home") DialogShowcase::Open(screen);
            Settle();
            ASSERT_TRUE(screen == "home" || !Popups::Stacks().empty()) << screen;
            tw::GameObject* root =
                Popups::Stacks().empty() ? tw::GameObject::Find("Canvas Page") : Popups::Stacks().back()->gameObject();
            const std::vector<const tw::Button*> buttons = Layer(root, screen).buttons();
            if (i >= buttons.size()) break;
            const std::string before = Fingerprint(*network, games, browser);
            if (i == 0) {
                StepSeconds(0.5f);
                ASSERT_EQ(Fingerprint(*network, games, browser), before) << screen << " changes by itself";
            }
            if (AlreadyChosen(*buttons[i])) continue;
            const std::string pressed = PathOf(buttons[i]->transform());
            buttons[i]->onClick.Invoke();
            StepSeconds(kSecondsToAnswer);
            EXPECT_NE(Fingerprint(*network, games, browser), before)
                << screen << ": " << pressed << " does nothing a player can see";
            ResetDialogFlags();
            tw::SoundManager::StopMusic();
        }
    }
}

TEST_F(ScreenLayout, NothingIsCutCoveredOrOverflowingOnAnyScreenInAnyShapeOrLanguage) {
    for (const auto& window : kWindows) {
        UseWindow(window.width, window.height);
        for (ELanguage language : kShipped) {
            LocalizationManager::Instance()->LoadLanguage(language);
            const std::string where = std::to_string(window.width) + "x" + std::to_string(window.height) + ", " +
                                      std::string(LocalizationManager::LanguageName(language));
            EnterHome();
            CheckHome(where);
            for (const std::string& dialog : Dialogs()) CheckDialog(dialog, where);
        }
    }
}

// The widest song titles stay whole wherever a song is named by title: the cassette on home, the result of
// a song, the mid-game offer of the song (the first locked one), the question before a video unlocks it,
// the ranks' best songs and the free gifts' song rows.
TEST_F(ScreenLayout, TheWidestSongTitlesFitWhereverASongIsNamed) {
    UseWindow(540, 960);
    std::vector<std::pair<float, int>> widest;  // title width at the list's size, level
    tw::TextSettings bold;
    bold.bold = true;
    bold.fontSize = 46;
    const int songs = Data().MusicHighestLevel();
    for (int level = 1; level <= songs; ++level)
        widest.emplace_back(tw::TextLayout::Measure(Data().GetMusicConfig(level).title, bold, 1e9f).x, level);
    std::sort(widest.rbegin(), widest.rend());
    // Every song unlocked but `locked`.
    const auto lockOnly = [songs](const std::vector<int>& locked) {
        DataGameSave::Record()->listUnlockSong.clear();
        for (int level = 1; level <= songs; ++level)
            if (std::find(locked.begin(), locked.end(), level) == locked.end())
                DataGameSave::Record()->listUnlockSong.push_back(level);
    };
    const auto checkDialog = [&](const std::string& name, const std::function<void()>& show, const std::string& where) {
        EnterScreenOf(name);
        show();
        Settle();
        ASSERT_FALSE(Popups::Stacks().empty()) << name;
        Popups* shown = Popups::Stacks().back().Get();
        Layer(shown->gameObject(), where + ", " + name).Check();
        shown->Disable();
        shown->gameObject()->SetActive(false);
        ResetDialogFlags();
    };
    for (std::size_t i = 0; i < 3; ++i) {
        const int level = widest[i].second;
        const std::string title = Data().GetMusicConfig(level).title;
        Data().musicLevel = level;
        lockOnly({level});
        Scenes::Current() = SceneName::Home;
        EnterHome();
        Settle();
        Layer(tw::GameObject::Find("Canvas Page"), "\"" + title + "\" on home").Check();
        checkDialog(
            "result-music", [&] { PopupResultMusic::Show(level, title, 4, 2, {.score = 86, .best = 112}); }, title);
        checkDialog(
            "mid-game", [] { PopupMidGame::Show(true, {}, false); }, title);
        checkDialog(
            "unlock-song", [&] { PopupUnlockSong::Show(title, {}); }, title);
    }
    // The ranks name the songs with the most stars.
    for (std::size_t i = 0; i < 3; ++i) Data().SetMusicStar(widest[i].second, 3);
    checkDialog(
        "ranks", [] { HomeManager::Instance()->OnLeaderboard(); }, "the widest titles with stars");
    std::vector<int> gifts;  // the widest titles of the songs given as gifts
    for (const auto& [width, level] : widest)
        if (Data().GetMusicConfig(level).price == -1 && gifts.size() < 5) gifts.push_back(level);
    lockOnly(gifts);
    // Every ball owned: the gifts then hold songs only.
    for (int id = 1; id <= DataManager::BallCount; ++id) DataHelper::SetInt(PrefKeys::BallOwned(id), 1);
    checkDialog(
        "gifts", [] { DialogShowcase::Open("gifts"); }, "the widest gift titles");
}
