#pragma once
#include "platform/Component.h"
#include "platform/Resources.h"

namespace tw {

class ListView;
class RectTransform;

// Base of a row view of a ListView. The list places it and tells it which data
// row it shows; the data source fills it.
class ListViewCell : public Component {
public:
    // The data row shown, -1 while recycled.
    int dataIndex() const { return mDataIndex; }
    RectTransform* rectTransform() const;
    // Called by ListView::RefreshVisibleCells to redraw from the bound data.
    virtual void RefreshCellView() {}

private:
    friend class ListView;
    int mDataIndex = -1;
    const Prefab* mTemplate = nullptr;
};

}  // namespace tw
