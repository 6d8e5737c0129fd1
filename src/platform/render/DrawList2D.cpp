/*
 * Holds the process-wide quad list and compares frame counts on each Add to notice a new frame.
 */
#include "platform/render/DrawList2D.h"

#include "platform/Time.h"

namespace tw {

DrawList2D& DrawList2D::Frame() {
    static DrawList2D list;
    return list;
}

void DrawList2D::Add(const Quad2D& quad) {
    if (mFrame != Time::frameCount()) {
        mQuads.clear();
        mFrame = Time::frameCount();
    }
    mQuads.push_back(quad);
}

}  // namespace tw
