/*
 * Reads the current context's renderer name and recognises software renderers by a case-sensitive
 * substring match.
 */
#include "platform/render/GlDriver.h"

#include <array>
#include <string_view>

#include "platform/render/GlFunctions.h"

namespace tw::GlDriver {

#ifndef __EMSCRIPTEN__
std::string Name() {
    const auto* name = reinterpret_cast<const char*>(gl::GetString(GL_RENDERER));
    // GetString can return null, which a std::string must not be built from.
    return name ? name : "";
}
#endif

bool IsSoftware(const std::string& name) {
    constexpr std::array<std::string_view, 4> kSoftware = {"llvmpipe", "softpipe", "swrast", "SwiftShader"};
    for (std::string_view software : kSoftware)
        if (name.find(software) != std::string::npos) return true;
    return false;
}

}  // namespace tw::GlDriver
