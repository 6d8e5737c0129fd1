#include "platform/render/DrawList2D.h"

namespace tw {

DrawList2D& DrawList2D::Frame() {
    static DrawList2D list;
    return list;
}

}  // namespace tw
