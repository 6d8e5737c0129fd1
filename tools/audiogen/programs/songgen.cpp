// Renders the game's songs to Ogg Vorbis and writes the song table the music table is built from.
//
//   tumblewick-songgen [--root DIR] [--song FILE]... [--jobs N]
//
// Built-in songs go to DIR/assets/Sounds/Music, downloadable ones to DIR/tools/content/storage/music, each
// with its beat map beside it (<file>.beats.json), and the table to DIR/tools/audiogen/songs.tsv. --song renders only
// the named songs; the table is always whole.

#include "OggVorbisWriter.h"
#include "SongBeatMap.h"
#include "SongCatalogue.h"
#include "SongComposer.h"
#include "SongRenderer.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace audiogen;
namespace fs = std::filesystem;

namespace {

// Holds the command line settings; a field keeps its default when its option is absent, and an
// empty songs list selects the whole catalogue.
struct Options {
    fs::path root = ".";
    std::vector<std::string> songs;
    // hardware_concurrency may return 0 when the count is unknown, so at least one job is kept.
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
};

// Reads options as pairs of name and value and throws on bad input, which main turns into an error
// message and exit code 1. A repeated --song adds a song, while a repeated --root or --jobs
// replaces the earlier value.
Options ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (i + 1 >= argc) {
            throw std::invalid_argument("missing value after " + argument);
        }
        const std::string value = argv[++i];
        if (argument == "--root") {
            options.root = value;
        } else if (argument == "--song") {
            options.songs.push_back(value);
        } else if (argument == "--jobs") {
            // Zero or a negative number becomes 1 before the cast, as a negative value would
            // otherwise wrap to a huge unsigned count.
            options.jobs = static_cast<unsigned>(std::max(1, std::stoi(value)));
        } else {
            throw std::invalid_argument("unknown option " + argument);
        }
    }
    // Names are checked before any rendering starts, so a misspelt song stops the run at once
    // instead of being silently left out.
    for (const std::string& song : options.songs) {
        const auto& all = SongCatalogue::All();
        if (std::none_of(all.begin(), all.end(), [&](const SongPlan& plan) { return plan.file == song; })) {
            throw std::invalid_argument("no song named " + song);
        }
    }
    return options;
}

fs::path Destination(const SongPlan& plan, const fs::path& root) {
    const fs::path folder = plan.distribution == Distribution::BuiltIn
                                ? root / "assets" / "Sounds" / "Music"
                                : root / "tools" / "content" / "storage" / "music";
    return folder / (plan.file + ".ogg");
}

// Checks the map before opening the file, so an invalid map leaves an existing file untouched.
void WriteBeatMap(const tw::BeatMap& map, const fs::path& path) {
    if (const std::string problem = map.Problem(); !problem.empty()) {
        throw std::runtime_error(path.string() + ": " + problem);
    }
    std::ofstream file(path, std::ios::trunc | std::ios::binary);
    file << map.ToJson();
    if (!file) {
        throw std::runtime_error("could not write " + path.string());
    }
}

// Composes each song of the catalogue to learn its length but renders no audio, so the table is
// complete even when --song picked a few.
void WriteTable(const fs::path& path) {
    fs::create_directories(path.parent_path());
    std::ofstream table(path, std::ios::trunc);
    table << "file\ttitle\tbpm\tkey\tseconds\n";
    for (const SongPlan& plan : SongCatalogue::All()) {
        const std::size_t frames = SongComposer(plan).Compose().frames;
        table << plan.file << '\t' << plan.title << '\t' << plan.bpm << '\t' << plan.key.Name() << '\t'
              << frames / kSampleRate << '\n';
    }
    if (!table) {
        throw std::runtime_error("could not write " + path.string());
    }
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const Options options = ParseOptions(argc, argv);
        std::vector<const SongPlan*> selected;
        for (const SongPlan& plan : SongCatalogue::All()) {
            if (options.songs.empty() ||
                std::find(options.songs.begin(), options.songs.end(), plan.file) != options.songs.end()) {
                selected.push_back(&plan);
            }
        }
        // Both vectors get their full size before the threads start; each worker writes only the
        // slot of the song it took, so they need no lock.
        std::vector<std::uintmax_t> sizes(selected.size(), 0);
        std::vector<std::exception_ptr> failures(selected.size());
        std::atomic<std::size_t> next = 0;
        auto work = [&] {
            // The atomic increment hands each index to one worker. Threads take songs as they
            // become free, so one long song does not hold up the rest.
            for (std::size_t i = next++; i < selected.size(); i = next++) {
                try {
                    const SongPlan& plan = *selected[i];
                    const fs::path path = Destination(plan, options.root);
                    const AudioBuffer master = SongRenderer().Render(plan);
                    OggVorbisWriter(plan.quality).Write(master, plan.title, path);
                    sizes[i] = fs::file_size(path);
                    WriteBeatMap(SongBeatMap::Make(plan, SongComposer(plan).Compose(), master),
                                 path.parent_path() / tw::BeatMap::FileNameFor(plan.file));
                } catch (...) {
                    // An exception leaving a thread's function would end the program, so it is
                    // kept here and rethrown on the main thread; the other songs still get
                    // rendered.
                    failures[i] = std::current_exception();
                }
            }
        };
        std::vector<std::jthread> workers;
        // No more threads than songs: with 8 jobs and 2 songs, two start.
        for (unsigned j = 0; j < std::min<std::size_t>(options.jobs, selected.size()); ++j) {
            workers.emplace_back(work);
        }
        // Destroying a jthread joins it, so after this line all work is done and sizes and
        // failures can be read.
        workers.clear();
        for (std::size_t i = 0; i < selected.size(); ++i) {
            // The first failure in catalogue order ends the run with exit code 1, after the songs
            // before it were listed and before the table is written.
            if (failures[i]) {
                std::rethrow_exception(failures[i]);
            }
            std::cout << std::left << std::setw(16) << selected[i]->file << ' ' << sizes[i] << " bytes -> "
                      << Destination(*selected[i], options.root).string() << '\n';
        }
        WriteTable(options.root / "tools" / "audiogen" / "songs.tsv");
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "tumblewick-songgen: " << error.what() << '\n';
        return 1;
    }
}
