#include "screens/SelectMusicManager.h"

#include "platform/GameObject.h"
#include "play/GameStatics.h"
#include "play/Sounds.h"
#include "screens/SongListController.h"
#include "screens/TabSelectMusic.h"

void SelectMusicManager::Start() {
    _indexSelect = GameStatics::Current().CURRENT_TAB;
    ShowTabs();
}

void SelectMusicManager::ShowTabs() {
    if (TabAll) TabAll->SetSelected(_indexSelect == 0);
    if (TabFavorite) TabFavorite->SetSelected(_indexSelect == 1);
    if (TabBonus) TabBonus->SetActive(_indexSelect == 1);
}

void SelectMusicManager::OnSelectTabAll() { SelectTab(0); }

void SelectMusicManager::OnSelectTabFavorite() { SelectTab(1); }

void SelectMusicManager::OnFill() {
    if (GameStatics::Current().IsAnimating) return;
    Sounds::PlayButtonClick();
    if (SongListController* list = SongListController::Instance()) list->BonusFavorite();
}

void SelectMusicManager::SelectTab(int tab) {
    if (GameStatics::Current().IsAnimating) return;
    Sounds::PlayButtonClick();
    if (TabBonus) TabBonus->SetActive(tab == 1);
    if (tab == _indexSelect) return;
    _indexSelect = GameStatics::Current().CURRENT_TAB = tab;
    ShowTabs();
    if (SongListController* list = SongListController::Instance()) {
        list->Init();
        list->Reload();
        list->Jump();
    }
}
