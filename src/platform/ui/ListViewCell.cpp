/*
 * Gives a row view's transform as a RectTransform, or null when it is another kind.
 */
#include "platform/ui/ListViewCell.h"

#include "platform/ui/RectTransform.h"

namespace tw {

RectTransform* ListViewCell::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

}  // namespace tw
