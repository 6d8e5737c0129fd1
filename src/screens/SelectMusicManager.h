#pragma once
#include "platform/Component.h"
#include "platform/Object.h"

namespace tw {
class GameObject;
}
class TabSelectMusic;

// The song list's tabs: all songs (0), the favourites (1) or the player's own songs (2),
// remembered across scenes. On the favourites tab a button puts the selected song on top
// of the list; on "My songs" the same place holds the button that picks a song file.
class SelectMusicManager : public tw::Component {
public:
    static constexpr int kTabAll = 0;
    static constexpr int kTabFavourites = 1;
    static constexpr int kTabMine = 2;

    tw::Ref<TabSelectMusic> tabAll, tabFavorite, tabMine;
    tw::Ref<tw::GameObject> tabBonus;
    tw::Ref<tw::GameObject> tabAdd;
    int indexSelect = 0;

    void OnSelectTabAll();
    void OnSelectTabFavorite();
    void OnSelectTabMine();
    void OnFill();
    // Opens the file picker.
    void OnAddSong();
    // Shows `tab` (a song just added shows "My songs").
    static void Show(int tab);

protected:
    void Start() override;

private:
    void ShowTabs();
    void SelectTab(int tab, bool withClick = true);
};
