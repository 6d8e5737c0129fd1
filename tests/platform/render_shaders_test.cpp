// Every program the renderer compiles, exactly as it hands it to the driver, is
// checked by the reference GLSL compiler: as GLSL ES 3.00 for phones, and as
// GLSL 3.30 for the desktop.
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/render/GlShaderSet.h"

namespace {
namespace fs = std::filesystem;

// Runs glslangValidator on `file` (the stage from its extension); the exit code, its output in `output`.
int Validate(const fs::path& file, std::string& output) {
    FILE* pipe = popen(("glslangValidator '" + file.string() + "' 2>&1").c_str(), "r");
    if (!pipe) return -1;
    char buffer[512];
    output.clear();
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void Write(const fs::path& file, const std::string& text) {
    std::ofstream out(file);
    out << text;
}
}  // namespace

TEST(GlShaders, EveryProgramIsValidForBothKindsOfContext) {
    ASSERT_EQ(std::system("command -v glslangValidator >/dev/null 2>&1"), 0)
        << "glslangValidator is missing (scripts/bootstrap installs glslang-tools)";
    const fs::path dir = fs::temp_directory_path() / ("tumblewick-shaders-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const struct {
        tw::GlApi api;
        const char* versionLine;
    } kinds[] = {{tw::GlApi::Es3, "#version 300 es\n"}, {tw::GlApi::Core, "#version 330 core\n"}};
    for (const auto& kind : kinds) {
        const auto sources = tw::GlShaderSet::Sources(kind.api);
        ASSERT_FALSE(sources.empty());
        for (const tw::GlShaderSource& program : sources) {
            const std::string stem = program.name + "-" + std::string(tw::GlApiName(kind.api));
            for (const auto& [text, extension] : {std::pair{&program.vertex, ".vert"}, {&program.fragment, ".frag"}}) {
                EXPECT_EQ(text->rfind(kind.versionLine, 0), 0u) << stem << extension;
                const fs::path file = dir / (stem + extension);
                Write(file, *text);
                std::string output;
                EXPECT_EQ(Validate(file, output), 0) << file.filename() << ":\n" << output;
            }
        }
    }
    fs::remove_all(dir);
}
