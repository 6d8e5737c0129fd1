#pragma once
#include "platform/Component.h"
#include "platform/Object.h"

namespace tw {
class GameObject;
}
class TabSelectMusic;

// The song list's tabs: all songs (0) or the favourites (1), remembered across
// scenes; on the favourites tab a button puts the selected song on top of the list.
class SelectMusicManager : public tw::Component {
public:
    tw::Ref<TabSelectMusic> TabAll, TabFavorite;
    tw::Ref<tw::GameObject> TabBonus;
    int _indexSelect = 0;

    void OnSelectTabAll();
    void OnSelectTabFavorite();
    void OnFill();

protected:
    void Start() override;

private:
    void ShowTabs();
    void SelectTab(int tab);
};
