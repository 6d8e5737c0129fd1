#include <emscripten.h>

#include <array>

#include "platform/render/GlDriver.h"

namespace {
// The current WebGL context's unmasked renderer (WEBGL_debug_renderer_info), or its
// masked one when the browser does not tell.
// clang-format off
EM_JS(void, UnmaskedRenderer, (char* out, int size), {
    var gl = typeof GLctx !== 'undefined' ? GLctx : null;
    if (!gl) return stringToUTF8("", out, size);
    var info = gl.getExtension("WEBGL_debug_renderer_info");
    var name = info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : gl.getParameter(gl.RENDERER);
    stringToUTF8(String(name || ""), out, size);
});
// clang-format on
}  // namespace

namespace tw::GlDriver {

std::string Name() {
    std::array<char, 512> name{};
    UnmaskedRenderer(name.data(), static_cast<int>(name.size()));
    return name.data();
}

}  // namespace tw::GlDriver
