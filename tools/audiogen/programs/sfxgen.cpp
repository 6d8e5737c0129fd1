// Renders the game's sound effects to Ogg Vorbis.
//
//   tumblewick-sfxgen [--root DIR]
//
// Files go to DIR/assets/Sounds/<name>.ogg.

#include "OggVorbisWriter.h"
#include "SoundEffectDesigner.h"

#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>

using namespace audiogen;
namespace fs = std::filesystem;

namespace {

constexpr float kQuality = 0.3f;

}  // namespace

int main(int argc, char** argv) {
    try {
        fs::path root = ".";
        // Accepts either no arguments or exactly --root DIR; anything else, such as --root without
        // a folder, ends in the usage message.
        if (argc == 3 && std::string(argv[1]) == "--root") {
            root = argv[2];
        } else if (argc != 1) {
            throw std::invalid_argument("usage: tumblewick-sfxgen [--root DIR]");
        }
        const OggVorbisWriter writer(kQuality);
        // All sounds are rendered before the first is written. DesignAll returns its vector by
        // value, so the list outlives the temporary designer.
        for (const SoundEffect& effect : SoundEffectDesigner().DesignAll()) {
            const fs::path path = root / "assets" / "Sounds" / (effect.name + ".ogg");
            writer.Write(effect.audio, effect.name, path);
            // file_size throws when there is no such file, which turns a missing output into exit
            // code 1.
            std::cout << path.string() << ' ' << fs::file_size(path) << " bytes\n";
        }
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "tumblewick-sfxgen: " << error.what() << '\n';
        return 1;
    }
}
