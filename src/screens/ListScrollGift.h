#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Resources.h"
#include "platform/ui/ListView.h"
#include "screens/GiftInfo.h"

// The data source of the free-gift list: up to five balls the player does not own,
// then up to five gift-only songs not yet unlocked, one 210-unit row each.
class ListScrollGift : public tw::Component, public tw::IListViewDataSource {
public:
    static constexpr float kCellSize = 210.0f;
    static constexpr int kMaxOfEach = 5;

    tw::Ref<tw::ListView> myScroller;
    const tw::Prefab* songPrefabs = nullptr;
    std::vector<GiftInfo> data;

    // Lists the gifts there are now.
    void Init();
    // Shows `data` in the list (this becomes the list's source).
    void Reload();

    int GetNumberOfCells(tw::ListView& list) override;
    float GetCellViewSize(tw::ListView& list, int dataIndex) override;
    tw::ListViewCell* GetCellView(tw::ListView& list, int dataIndex) override;

protected:
    void OnDestroy() override;
};
