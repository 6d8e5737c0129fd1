/*
 * Puts a script named xdg-open first on PATH and reads back the file it appends to. PATH belongs
 * to the whole process, so programs started meanwhile inherit the change until the destructor
 * restores it.
 */
#include "support/BrowserStandIn.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

BrowserStandIn::BrowserStandIn(const fs::path& folder) : mLog(folder / "opened.txt") {
    const fs::path bin = folder / "bin";
    fs::create_directories(bin);
    std::ofstream(bin / "xdg-open") << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << mLog.string() << "'\n";
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    const char* path = std::getenv("PATH");
    mSavedPath = path ? path : "";
    setenv("PATH", (bin.string() + ":" + mSavedPath).c_str(), 1);
}

BrowserStandIn::~BrowserStandIn() { setenv("PATH", mSavedPath.c_str(), 1); }

std::string BrowserStandIn::Opened(const std::string& expected) const {
    std::string text;
    // With nothing expected the loop never ends early: it waits all 20 x 10 ms, so that an
    // unwanted call has time to show.
    const int tries = expected.empty() ? 20 : 1000;
    for (int i = 0; i < tries; ++i) {
        std::ifstream in(mLog);
        std::stringstream read;
        read << in.rdbuf();
        text = read.str();
        if (!expected.empty() && text.find(expected) != std::string::npos) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return text;
}
