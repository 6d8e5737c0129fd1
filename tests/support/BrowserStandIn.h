#pragma once
#include <filesystem>
#include <string>

// The desktop's link handler replaced, while this lives, by a script in `folder` that
// writes down every address it is given (PATH points at it first).
class BrowserStandIn {
public:
    explicit BrowserStandIn(const std::filesystem::path& folder);
    ~BrowserStandIn();
    BrowserStandIn(const BrowserStandIn&) = delete;
    BrowserStandIn& operator=(const BrowserStandIn&) = delete;

    // Every address handed over so far, one a line, once the text holds `expected` or
    // ten seconds have passed (a loaded machine can be slow to start the handler);
    // with nothing expected, after a fifth of a second.
    std::string Opened(const std::string& expected = {}) const;

private:
    std::filesystem::path mLog;
    std::string mSavedPath;
};
