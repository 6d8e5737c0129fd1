#include <cstdio>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "app/ScreenGallery.h"

int main(int argc, char** argv) {
    const auto processStart = GameApp::Clock::now();
    std::string error;
    auto options = AppOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    if (options->version) {
        std::printf("tumblewick %s\n", TW_APP_VERSION);
        return 0;
    }
    if (options->help) {
        std::fputs(AppOptions::HelpText().c_str(), stdout);
        return 0;
    }
    if (!options->gallery.empty()) return ScreenGallery(*options).Write();
    return GameApp(std::move(*options), processStart).Run();
}
