#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

// Where the text of a configuration table comes from: the downloaded copy in the data
// folder's "configs" folder when there is one, else the text shipped with the game
// ("Configs/" + name).
class TableSource {
public:
    struct Text {
        std::string content;
        bool isDownloaded = false;
    };

    static std::filesystem::path DownloadedPath(const std::string& name);
    // The downloaded copy when it exists and can be read, else the built-in text.
    static Text Load(const std::string& name);
    // The built-in text; throws ConfigError when the game ships none.
    static std::string BuiltIn(const std::string& name);
    // Moves a downloaded copy that cannot be used out of the way (".bad" added to its
    // name) and clears its stored version, so the built-in text is read from now on and
    // the next configuration check downloads the table again.
    static void SetAside(const std::string& name);

    // While it lives, the table `name` is read from `candidate` (a table not yet in use),
    // as strictly as a built-in text: a fault in it throws instead of being set aside.
    class Trial {
    public:
        Trial(const std::string& name, const std::filesystem::path& candidate);
        ~Trial();
        Trial(const Trial&) = delete;
        Trial& operator=(const Trial&) = delete;

    private:
        std::string _name;
    };

    using Texts = std::map<std::string, std::string>;
    // The text of each table as Load gives it now (on the main thread, which may set an
    // unreadable download aside), for a Snapshot.
    static Texts InUse(const std::vector<std::string>& names);
    // While it lives, on the thread that made it, every table is read from `texts` (a new
    // table not yet in use among them), as strictly as a built-in text: a fault throws
    // instead of being set aside, and so does a table missing from it. Nothing else is
    // read (no file, asset or store), so a worker thread can check a new table with it.
    class Snapshot {
    public:
        explicit Snapshot(const Texts& texts);
        ~Snapshot();
        Snapshot(const Snapshot&) = delete;
        Snapshot& operator=(const Snapshot&) = delete;

    private:
        const Texts* _outer;
    };

private:
    static inline std::map<std::string, std::filesystem::path> sCandidates;
    static inline thread_local const Texts* tSnapshot = nullptr;
};
