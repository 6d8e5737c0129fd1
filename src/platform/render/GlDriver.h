#pragma once
#include <string>

namespace tw::GlDriver {

// The name of what draws for the current context: the driver's GL_RENDERER on the
// desktop ("llvmpipe (LLVM 15.0.6, 256 bits)"); in the browser, the device behind WebGL
// ("ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device ...))"), which WebGL's own GL_RENDERER
// hides behind "WebKit WebGL".
std::string Name();

// Whether that name is a renderer that draws on the processor (llvmpipe, softpipe,
// swrast, SwiftShader), where each sample of a multisampled picture costs as much as a pixel.
bool IsSoftware(const std::string& name);

}  // namespace tw::GlDriver
