/*
 * Takes a picture of each dialog in each chosen language and window shape by running copies of
 * this program, and gathers the pictures on an HTML page. The constructor fixes the list of shots,
 * ordered by screen, then language, then shape. Write shares that list among worker threads
 * through one atomic index, and DoTake starts one copy per shot and waits for it. Once all threads
 * have joined, WriteIndex builds the page from the same list, relying on its order to form the
 * table rows.
 */
#include "app/ScreenGallery.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <thread>

#include "app/DialogShowcase.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {
// The machine is shared: at most this many copies of the game draw at once.
constexpr unsigned kMostAtOnce = 8;
constexpr int kIndexWidth = 270;  // each picture's width on the index page
constexpr char kSampleLinks[] = R"({"store_url": "https://store.example/tumblewick",
 "developer_url": "https://store.example/maker", "website_url": "https://maker.example/"})";

std::string ShapeText(const ScreenGallery::Shape& shape) {
    return std::to_string(shape.width) + "x" + std::to_string(shape.height);
}

// The picture's name as text for HTML (the names are the gallery's own: letters,
// digits, '-', '/' and '.').
std::string Escaped(const std::string& text) {
    // One pass over the input, so the '&' of a replacement is not escaped again: "<a" becomes
    // "&lt;a".
    std::string out;
    for (char c : text) {
        if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '&')
            out += "&amp;";
        else if (c == '"')
            out += "&quot;";
        else
            out += c;
    }
    return out;
}

// The last line a run wrote to its standard error: why it failed, as a rule.
std::string LastLine(const fs::path& file) {
    std::ifstream in(file);
    std::string line, last;
    while (std::getline(in, line))
        if (!line.empty()) last = line;
    return last;
}

// Linux's link to the running executable, so the copies are the same build as this process.
fs::path OwnProgram() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path("tumblewick") : self;
}
}  // namespace

// Relative to the gallery folder, such as "<screen>/English-tall.png"; it serves both as the path
// to write and as the link on the index page.
std::string ScreenGallery::Shot::File() const { return screen + "/" + language + "-" + shape.name + ".png"; }

const std::vector<std::string>& ScreenGallery::Languages() {
    static const std::vector<std::string> languages = {"English", "Vietnamese", "French", "German", "Spanish"};
    return languages;
}

const std::vector<ScreenGallery::Shape>& ScreenGallery::Shapes() {
    static const std::vector<Shape> shapes = {{"portrait", 540, 960}, {"tall", 1080, 2340}, {"landscape", 1280, 720}};
    return shapes;
}

ScreenGallery::ScreenGallery(const AppOptions& options) : _dir(options.gallery) {
    std::vector<std::string> languages = Languages();
    // A language given on the command line replaces the whole list and need not be one of it.
    if (!options.language.empty()) languages = {options.language};
    std::vector<Shape> shapes = Shapes();
    // A given window size leaves one shape. 1080x2340 matches a known shape and keeps its name
    // "tall"; 800x600 matches none and is named "800x600".
    if (options.windowGiven) {
        const Shape given{"", options.windowWidth, options.windowHeight};
        const auto known = std::find_if(shapes.begin(), shapes.end(), [&](const Shape& s) {
            return s.width == given.width && s.height == given.height;
        });
        // The braces copy *known before the assignment replaces the elements it points into.
        shapes = {known != shapes.end() ? *known : Shape{ShapeText(given), given.width, given.height}};
    }
    for (const std::string& screen : DialogShowcase::Names())
        for (const std::string& language : languages)
            for (const Shape& shape : shapes) _shots.push_back({screen, language, shape});
}

// Returns the copy's own exit status, 127 when it could not be started or waited for, or 128 plus
// the signal number when a signal ended it, so signal 9 gives 137.
int ScreenGallery::DoTake(const Shot& shot, const fs::path& dataDir) const {
    const fs::path picture = _dir / shot.File();
    std::error_code error;
    fs::create_directories(picture.parent_path(), error);
    // Must come before the settings file and the error log are opened, as both lie in this folder.
    fs::create_directories(dataDir, error);
    // Every link of the settings set, so that the dialog is seen at its fullest.
    std::ofstream(dataDir / "settings.json") << kSampleLinks;
    const std::vector<std::string> argv = {
        OwnProgram().string(), "--headless",   "--offline",           "--seed",     "1",           "--data-dir",
        dataDir.string(),      "--window",     ShapeText(shot.shape), "--language", shot.language, "--show-dialog",
        shot.screen,           "--screenshot", picture.string()};
    // These pointers reach into the strings of argv, which must stay unchanged until the spawn.
    // The list has to end with a null pointer.
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    // Kept in a file so that Write can quote its last line when the run fails.
    const std::string errors = (dataDir / "stderr.txt").string();
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return 127;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return 127;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Returns 0 only when every shot succeeded; one failure does not stop the others.
int ScreenGallery::Write() const {
    const fs::path work = _dir / ".runs";
    std::error_code error;
    // Clears what an earlier gallery left, so each copy starts with a new data folder.
    fs::remove_all(work, error);
    std::atomic<std::size_t> next{0};
    std::mutex failuresLock;
    std::vector<std::string> failures;
    // Half the hardware threads, but at least one and no more than kMostAtOnce or the number of
    // shots: 6 threads give 3 workers, 32 give 8. An unknown count is reported as 0 and gives 1.
    const unsigned workers =
        std::clamp(std::thread::hardware_concurrency() / 2, 1u, std::min<unsigned>(kMostAtOnce, _shots.size()));
    std::vector<std::thread> threads;
    for (unsigned w = 0; w < workers; ++w)
        threads.emplace_back([&] {
            // The atomic increment hands each index to exactly one worker; a worker ends when its
            // index passes the last shot.
            for (std::size_t i = next++; i < _shots.size(); i = next++) {
                const fs::path dataDir = work / std::to_string(i);
                const int status = DoTake(_shots[i], dataDir);
                if (status == 0) {
                    fs::remove_all(dataDir, error);
                    continue;
                }
                // Taken only after the copy has finished, so the workers never wait on each other
                // while drawing.
                const std::lock_guard lock(failuresLock);
                failures.push_back(_shots[i].File() + ": exit " + std::to_string(status) + ": " +
                                   LastLine(dataDir / "stderr.txt") + " (see " + (dataDir / "stderr.txt").string() +
                                   ")");
            }
        });
    // After the joins no worker is left, so the failures can be read without the lock.
    for (std::thread& thread : threads) thread.join();
    WriteIndex();
    // After a failure the folder stays, because the messages point to the error logs in it.
    if (failures.empty()) fs::remove_all(work, error);
    // Workers finish in varying order; sorting makes the printed list independent of it.
    std::sort(failures.begin(), failures.end());
    for (const std::string& failure : failures) std::fprintf(stderr, "tumblewick: gallery: %s\n", failure.c_str());
    std::printf("%zu of %zu screenshots in %s\n", _shots.size() - failures.size(), _shots.size(),
                (_dir / "index.html").string().c_str());
    return failures.empty() ? 0 : 1;
}

// One section per screen; in it one row per language and one column per shape.
void ScreenGallery::WriteIndex() const {
    std::ofstream out(_dir / "index.html");
    out << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Tumblewick screens</title>\n"
           "<style>body{font-family:sans-serif;background:#222;color:#eee}td{vertical-align:top;padding:4px}"
           "img{width:"
        << kIndexWidth
        << "px;border:1px solid #555}a{color:#9cf}</style></head><body>\n<h1>Tumblewick screens</h1>\n<p>";
    std::vector<std::string> screens;
    // Keeps each screen once, in the order of its first shot.
    for (const Shot& shot : _shots)
        if (std::find(screens.begin(), screens.end(), shot.screen) == screens.end()) screens.push_back(shot.screen);
    for (const std::string& screen : screens)
        out << "<a href=\"#" << Escaped(screen) << "\">" << Escaped(screen) << "</a> ";
    out << "</p>\n";
    for (const std::string& screen : screens) {
        out << "<h2 id=\"" << Escaped(screen) << "\">" << Escaped(screen) << "</h2>\n<table>\n";
        // Empty means no row is open yet. A change of language closes the open row and starts the
        // next, which works because a screen's shots of one language stand together; the last row
        // is closed after the loop.
        std::string language;
        for (const Shot& shot : _shots) {
            if (shot.screen != screen) continue;
            if (shot.language != language) {
                if (!language.empty()) out << "</tr>\n";
                language = shot.language;
                out << "<tr><th>" << Escaped(language) << "</th>";
            }
            out << "<td><a href=\"" << Escaped(shot.File()) << "\"><img loading=\"lazy\" src=\"" << Escaped(shot.File())
                << "\" alt=\"" << Escaped(shot.File()) << "\"></a><br>" << Escaped(shot.shape.name) << " "
                << ShapeText(shot.shape) << "</td>";
        }
        out << "</tr>\n</table>\n";
    }
    out << "</body></html>\n";
}
