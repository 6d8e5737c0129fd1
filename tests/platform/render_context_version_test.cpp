// The renderer takes only a context of the kind asked for, recent enough for its
// programs.
#include <string>

#include <gtest/gtest.h>

#include "platform/render/GlDriver.h"
#include "platform/render/GlRenderer.h"

TEST(GlContextVersion, OnlyAContextOfTheKindAskedForAndRecentEnoughIsUsed) {
    const struct {
        const char* version;
        tw::GlApi api;
        bool usable;
    } cases[] = {
        {"4.5 (Core Profile) Mesa 22.3.6", tw::GlApi::Core, true},
        {"3.3 (Core Profile) Mesa", tw::GlApi::Core, true},
        {"3.1 Mesa", tw::GlApi::Core, false},
        {"OpenGL ES 3.2 Mesa 22.3.6", tw::GlApi::Es3, true},
        {"OpenGL ES 3.0", tw::GlApi::Es3, true},
        {"OpenGL ES 2.0 Mesa", tw::GlApi::Es3, false},
        {"OpenGL ES 3.2 Mesa", tw::GlApi::Core, false},  // not the kind asked for
        {"4.6.0 NVIDIA", tw::GlApi::Es3, false},
        {"", tw::GlApi::Es3, false},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(tw::GlRenderer::ContextIsRecentEnough(c.version, c.api, error), c.usable) << c.version;
        EXPECT_EQ(error.empty(), c.usable) << c.version << ": " << error;
    }
}

// A renderer drawing on the processor draws without multisampling, in the browser too,
// where the device's name (SwiftShader) comes through WebGL's debug extension.
TEST(GlContextVersion, ProcessorRenderersAreToldFromTheirNames) {
    const struct {
        const char* name;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa X11 swrast", true},
        {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader driver)", true},
        {"WebKit WebGL", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(tw::GlDriver::IsSoftware(c.name), c.software) << c.name;
}
