#include "screens/SelectMusicManager.h"

#include "platform/GameObject.h"
#include "play/GameStatics.h"
#include "play/Sounds.h"
#include "screens/PopupSongPicker.h"
#include "screens/SongListController.h"
#include "screens/TabSelectMusic.h"

void SelectMusicManager::Start() {
    _indexSelect = GameStatics::Current().CURRENT_TAB;
    ShowTabs();
}

void SelectMusicManager::ShowTabs() {
    if (TabAll) TabAll->SetSelected(_indexSelect == kTabAll);
    if (TabFavorite) TabFavorite->SetSelected(_indexSelect == kTabFavourites);
    if (TabMine) TabMine->SetSelected(_indexSelect == kTabMine);
    if (TabBonus) TabBonus->SetActive(_indexSelect == kTabFavourites);
    if (TabAdd) TabAdd->SetActive(_indexSelect == kTabMine);
}

void SelectMusicManager::OnSelectTabAll() { SelectTab(kTabAll); }

void SelectMusicManager::OnSelectTabFavorite() { SelectTab(kTabFavourites); }

void SelectMusicManager::OnSelectTabMine() { SelectTab(kTabMine); }

void SelectMusicManager::OnFill() {
    if (GameStatics::Current().IsAnimating) return;
    Sounds::PlayButtonClick();
    if (SongListController* list = SongListController::Instance()) list->BonusFavorite();
}

void SelectMusicManager::OnAddSong() {
    if (GameStatics::Current().IsAnimating) return;
    Sounds::PlayButtonClick();
    PopupSongPicker::Show();
}

void SelectMusicManager::Show(int tab) {
    if (auto* tabs = tw::FindObjectOfType<SelectMusicManager>()) {
        tabs->SelectTab(tab, false);
        return;
    }
    GameStatics::Current().CURRENT_TAB = tab;
}

void SelectMusicManager::SelectTab(int tab, bool withClick) {
    if (withClick) {
        if (GameStatics::Current().IsAnimating) return;
        Sounds::PlayButtonClick();
    }
    if (tab == _indexSelect) {
        ShowTabs();
        return;
    }
    _indexSelect = GameStatics::Current().CURRENT_TAB = tab;
    ShowTabs();
    if (SongListController* list = SongListController::Instance()) {
        list->Init();
        list->Reload();
        list->Jump();
    }
}
