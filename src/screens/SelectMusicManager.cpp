/*
 * Switches the song list between its tabs. The tab buttons and the static Show all end in
 * SelectTab, which stores the choice both here and in the game statics, repaints the tabs and
 * reloads the list. The stored copy lets Start bring back the tab in a newly loaded scene.
 */
#include "screens/SelectMusicManager.h"

#include "platform/GameObject.h"
#include "play/GameStatics.h"
#include "play/Sounds.h"
#include "screens/PopupSongPicker.h"
#include "screens/SongListController.h"
#include "screens/TabSelectMusic.h"

void SelectMusicManager::Start() {
    indexSelect = GameStatics::Current().currentTab;
    ShowTabs();
}

void SelectMusicManager::ShowTabs() {
    if (tabAll) tabAll->SetSelected(indexSelect == kTabAll);
    if (tabFavorite) tabFavorite->SetSelected(indexSelect == kTabFavourites);
    if (tabMine) tabMine->SetSelected(indexSelect == kTabMine);
    // The two extra buttons belong to different tabs, so at most one shows.
    if (tabBonus) tabBonus->SetActive(indexSelect == kTabFavourites);
    if (tabAdd) tabAdd->SetActive(indexSelect == kTabMine);
}

void SelectMusicManager::OnSelectTabAll() { SelectTab(kTabAll); }

void SelectMusicManager::OnSelectTabFavorite() { SelectTab(kTabFavourites); }

void SelectMusicManager::OnSelectTabMine() { SelectTab(kTabMine); }

void SelectMusicManager::OnFill() {
    if (GameStatics::Current().isAnimating) return;
    Sounds::PlayButtonClick();
    if (SongListController* list = SongListController::Instance()) list->BonusFavorite();
}

void SelectMusicManager::OnAddSong() {
    if (GameStatics::Current().isAnimating) return;
    Sounds::PlayButtonClick();
    PopupSongPicker::Show();
}

void SelectMusicManager::Show(int tab) {
    if (auto* tabs = tw::FindObjectOfType<SelectMusicManager>()) {
        // Called by code rather than by a tap, so it makes no click and goes through even under
        // the tap lock.
        tabs->SelectTab(tab, false);
        return;
    }
    // With no tabs in the scene the choice is only stored, for the next Start to pick up.
    GameStatics::Current().currentTab = tab;
}

void SelectMusicManager::SelectTab(int tab, bool withClick) {
    if (withClick) {
        if (GameStatics::Current().isAnimating) return;
        Sounds::PlayButtonClick();
    }
    // Tapping the open tab again repaints the tabs but leaves the list as it is, without a reload
    // or jump.
    if (tab == indexSelect) {
        ShowTabs();
        return;
    }
    indexSelect = GameStatics::Current().currentTab = tab;
    ShowTabs();
    if (SongListController* list = SongListController::Instance()) {
        list->Init();
        list->Reload();
        list->Jump();
    }
}
