// The renderer takes only a context of the kind asked for, recent enough for its
// programs.
#include <string>

#include <gtest/gtest.h>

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
