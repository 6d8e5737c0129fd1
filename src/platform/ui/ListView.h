#pragma once
#include <functional>
#include <vector>

#include "platform/ui/ListViewCell.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"

namespace tw {

class ListView;

// What a ListView shows: how many rows, how high each is, and a filled row view
// for a data row (normally taken from ListView::GetCellView and then bound).
class IListViewDataSource {
public:
    virtual ~IListViewDataSource() = default;
    virtual int GetNumberOfCells(ListView& list) = 0;
    virtual float GetCellViewSize(ListView& list, int dataIndex) = 0;
    virtual ListViewCell* GetCellView(ListView& list, int dataIndex) = 0;
};

// A vertical scrolling list that keeps row views only for the rows in sight and
// reuses the ones that scroll away. It sits on the viewport element (give it a
// RectMask to clip and a transparent Image so drags between rows reach it) and
// builds a "Content" child that holds the rows, moved as the list scrolls.
// Dragging scrolls it; a released drag flings on with deceleration; past the
// ends it springs back (Elastic) or stops (Clamped). The mouse wheel over it
// scrolls it by `wheelStep` a notch. Scroll positions are in
// canvas units from the top (0) to maxScrollPosition().
class ListView : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    enum class Movement { Elastic, Clamped };

    Movement movement = Movement::Elastic;
    float elasticity = 0.1f;  // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    float spacing = 0.0f;
    float paddingTop = 0.0f, paddingBottom = 0.0f;
    // Canvas units scrolled per notch of the mouse wheel over the list.
    float wheelStep = 120.0f;

    // The data source must outlive the list or be replaced before it goes.
    void SetDataSource(IListViewDataSource* source) { mDataSource = source; }
    IListViewDataSource* dataSource() const { return mDataSource; }

    // Reads the row count and heights again, recycles every row view and shows
    // the list from a position (0 top, 1 bottom).
    void ReloadData(float normalizedPosition = 0.0f);
    // Scrolls at once so that a row is at the top (as far as the list allows).
    void JumpToIndex(int dataIndex);
    // Asks every row view in sight to redraw (RefreshCellView).
    void RefreshVisibleCells();
    // A recycled row view made from `cellTemplate`, or a new one: from the cell source
    // when one is set, else a new copy of the template.
    ListViewCell* GetCellView(const Prefab& cellTemplate);
    // Where new row views come from (a pool of copies of the row template); unset, they
    // are new copies.
    void SetCellSource(std::function<GameObject*()> source) { mCellSource = std::move(source); }
    // Gives up every row view, in sight or recycled, for its caller to keep; the list
    // then shows nothing until it is reloaded.
    std::vector<ListViewCell*> TakeCells();

    float scrollPosition() const { return mScroll; }
    void SetScrollPosition(float position);
    float maxScrollPosition() const;
    float velocity() const { return mVelocity; }
    bool isDragging() const { return mDragging; }
    int numberOfCells() const { return static_cast<int>(mOffsets.size()); }
    // The top of a row, from the top of the content.
    float cellOffset(int dataIndex) const { return mOffsets.at(static_cast<std::size_t>(dataIndex)); }
    // The row views in sight, in data order.
    const std::vector<ListViewCell*>& visibleCells() const { return mVisible; }
    RectTransform* content() const { return mContent; }
    RectTransform* viewport() const;

    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    float viewHeight() const;
    float Clamp(float position) const;
    void Apply(float position);
    void UpdateVisibleCells();
    ListViewCell* Bind(int dataIndex);
    void Recycle(ListViewCell* cell);
    std::optional<float> PointerY(const PointerEventData& data) const;
    // The pointer is over the list or one of its rows.
    bool PointerOver() const;

    IListViewDataSource* mDataSource = nullptr;
    RectTransform* mContent = nullptr;
    std::vector<float> mOffsets, mEnds;
    float mContentHeight = 0.0f;
    std::vector<ListViewCell*> mVisible;
    std::vector<Ref<ListViewCell>> mRecycled;
    std::function<GameObject*()> mCellSource;
    float mScroll = 0.0f, mVelocity = 0.0f, mPreviousScroll = 0.0f;
    bool mDragging = false;
    float mDragStartScroll = 0.0f, mDragStartPointer = 0.0f;
    float mLastViewHeight = -1.0f;
};

}  // namespace tw
