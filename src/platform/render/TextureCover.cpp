#include "platform/render/TextureCover.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Texture.h"

namespace tw {
namespace {
// The cells a texel is read from: bilinear filtering reads texel x for samples in
// [x - 0.5, x + 1.5), which may wrap past either edge.
int FirstCell(int texel, int cell, int cells) {
    return (static_cast<int>(std::floor((static_cast<float>(texel) - 0.5f) / static_cast<float>(cell))) + cells) %
           cells;
}
int LastCell(int texel, int cell, int cells) { return ((texel + 1) / cell) % cells; }
}  // namespace

std::vector<TextureCover::Rect> TextureCover::Of(const Texture& texture, int cell) {
    const int w = texture.width, h = texture.height;
    std::vector<TextureCover::Rect> rects;
    if (w <= 0 || h <= 0 || cell <= 0 ||
        texture.pixels.size() < static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4)
        return rects;
    const int cols = (w + cell - 1) / cell, rows = (h + cell - 1) / cell;
    std::vector<bool> shown(static_cast<std::size_t>(cols * rows), false);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (texture.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + x) * 4 + 3] == 0) continue;
            for (int cy : {FirstCell(y, cell, rows), LastCell(y, cell, rows)})
                for (int cx : {FirstCell(x, cell, cols), LastCell(x, cell, cols)})
                    shown[static_cast<std::size_t>(cy * cols + cx)] = true;
        }
    // Runs of shown cells along each row; a run continues the rectangle above when
    // it spans the same columns.
    std::vector<std::size_t> open;  // rectangles that reach the row above
    for (int row = 0; row < rows; ++row) {
        std::vector<std::size_t> next;
        for (int c = 0; c < cols;) {
            if (!shown[static_cast<std::size_t>(row * cols + c)]) {
                ++c;
                continue;
            }
            const int start = c;
            while (c < cols && shown[static_cast<std::size_t>(row * cols + c)]) ++c;
            const Rect run{start * cell, row * cell, std::min(c * cell, w), std::min((row + 1) * cell, h)};
            const auto above = std::find_if(open.begin(), open.end(), [&](std::size_t i) {
                return rects[i].x0 == run.x0 && rects[i].x1 == run.x1;
            });
            if (above != open.end()) {
                rects[*above].y1 = run.y1;
                next.push_back(*above);
            } else {
                rects.push_back(run);
                next.push_back(rects.size() - 1);
            }
        }
        open = std::move(next);
    }
    return rects;
}

}  // namespace tw
