#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace tw {

enum class NetworkReachability { NotReachable, ReachableViaLocalAreaNetwork };

// What the game asks of the machine it runs on: the writable data folder, the
// network, the language, the model, and opening links.
class Device {
public:
    // The writable data folder: the one set (--data-dir), else $XDG_DATA_HOME/tumblewick,
    // else ~/.local/share/tumblewick. Created on first use.
    static const std::filesystem::path& PersistentDataPath();
    static void SetPersistentDataPath(const std::filesystem::path& folder);
    static std::filesystem::path DefaultDataPath();

    // Reachable unless forced offline; reachable when the content server is on this
    // machine, or when the machine has a network (NetworkUp).
    static NetworkReachability InternetReachability();
    // The desktop: a network interface other than loopback is up and running; the page:
    // the browser says it is online (navigator.onLine).
    static bool NetworkUp();
    static void SetOffline(bool offline);
    static bool IsOffline();
    static void SetContentUrl(const std::string& url);
    static const std::string& ContentUrl();
    // The local content folder the cloud answers from when no content address is set
    // (an installed game's share/tumblewick/content); empty when there is none.
    static void SetContentFolder(const std::filesystem::path& folder);
    static const std::filesystem::path& ContentFolder();
    static bool IsLoopbackUrl(const std::string& url);

    // The desktop's language from the locale (LC_ALL, then LC_MESSAGES, then LANG):
    // "English", "French", ...; "Unknown" for a language not listed here; "English"
    // when no locale names a language (unset, C or POSIX). A language set with
    // SetSystemLanguage ("" clears it) comes first.
    static std::string SystemLanguage();
    static void SetSystemLanguage(const std::string& language);
    static std::string LanguageFromLocale(const std::string& locale);
    static std::string DeviceModel();

    // Opens a link with the desktop's handler (xdg-open), passing it as one argument.
    static bool OpenURL(const std::string& url);
    // Starts a program with an argument vector (no shell); false when it cannot start.
    static bool Spawn(const std::vector<std::string>& argv);
    // Runs a program with an argument vector (no shell, no input, its output dropped) and
    // waits for it, at most a few seconds: its exit status, or -1 when it could not start,
    // was killed or took too long.
    static int RunAndWait(const std::vector<std::string>& argv);
};

// Screen size in pixels, kept by the window or the simulation.
class Screen {
public:
    static int width;
    static int height;
};

}  // namespace tw
