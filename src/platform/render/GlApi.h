#pragma once
#include <optional>
#include <string_view>

namespace tw {

// The kind of OpenGL context the renderer draws with: desktop OpenGL 3.3 core,
// or OpenGL ES 3.0 as on phones. The renderer uses only what both share.
enum class GlApi { Core, Es3 };

// "core" or "es3".
constexpr std::string_view GlApiName(GlApi api) { return api == GlApi::Es3 ? "es3" : "core"; }

// The kind named "core" or "es3"; nothing for any other text.
inline std::optional<GlApi> ParseGlApi(std::string_view name) {
    if (name == "core") return GlApi::Core;
    if (name == "es3") return GlApi::Es3;
    return std::nullopt;
}

}  // namespace tw
