// Draws every sprite of the game into PNG files plus the sprites.tsv manifest.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "AppIcon.h"
#include "BallArt.h"
#include "ContactSheet.h"
#include "PngFile.h"
#include "SpriteCatalog.h"

namespace {

constexpr int kSheetWidth = 2200;

// Goes to standard output both for --help, which exits with 0, and after a bad argument, which
// exits with 2 once the error itself has gone to standard error.
void usage() {
    std::cout << "usage: tumblewick-spritegen [--out DIR] [--skins DIR] [--contact-sheet FILE] [--only TEXT]\n"
                 "                            [--icons DIR]\n"
                 "  --out DIR             folder for the PNGs and sprites.tsv (default assets/Images)\n"
                 "  --skins DIR           folder for the 3D balls' textures (default assets/Textures)\n"
                 "  --contact-sheet FILE  also write the drawn sprites on one review picture\n"
                 "  --only TEXT           draw only the sprites whose name contains TEXT (the manifest\n"
                 "                        still lists every sprite)\n"
                 "  --icons DIR           write only the desktop icon, as DIR/hicolor/NxN/apps/*.png\n";
}

// The desktop icon at every theme size under `themeDir`.
int writeIcons(const std::filesystem::path& themeDir) {
    using namespace spritegen;
    for (int pixels : AppIcon::sizes()) {
        const std::filesystem::path file = themeDir / AppIcon::themePath(pixels);
        // The theme path brings its own subfolders for a size, so the parent is made for each
        // file; folders that already exist are left as they are.
        std::filesystem::create_directories(file.parent_path());
        PngFile::write(SpriteCatalog::stored(SpriteCatalog::render(AppIcon::at(pixels))), file);
    }
    std::cout << "wrote " << AppIcon::sizes().size() << " icons to " << themeDir.string() << "\n";
    return 0;
}

// The 3D balls' textures, "Ball N.png" like their pictures, under `skinDir`.
int writeSkins(const std::filesystem::path& skinDir, const std::string& only) {
    using namespace spritegen;
    std::filesystem::create_directories(skinDir);
    // `id` advances for each skin, including those the filter skips, so a file's number follows
    // the skin's place in ballSkins(). With `only` set to "Ball 3", the first two are passed over
    // and the third is still written as "Ball 3.png".
    int id = 1, written = 0;
    for (const Rgba8Image& skin : ballSkins(kBallSkinWidth, kBallSkinHeight)) {
        const std::string name = "Ball " + std::to_string(id++);
        if (name.find(only) == std::string::npos) continue;
        PngFile::write(skin, skinDir / (name + ".png"));
        ++written;
    }
    return written;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path outDir = "assets/Images";
    std::filesystem::path skinDir = "assets/Textures";
    std::filesystem::path sheetPath;
    std::filesystem::path iconDir;
    std::string only;
    // An option that takes a value consumes the next argument through ++i. If it comes last, as in
    // a lone "--out", the i + 1 < argc test fails and control falls through to the error below. A
    // repeated option keeps its last value.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            usage();
            return 0;
        }
        if (arg == "--only" && i + 1 < argc) {
            only = argv[++i];
            continue;
        }
        if (arg == "--icons" && i + 1 < argc) {
            iconDir = argv[++i];
            continue;
        }
        if (arg == "--skins" && i + 1 < argc) {
            skinDir = argv[++i];
            continue;
        }
        if ((arg == "--out" || arg == "--contact-sheet") && i + 1 < argc) {
            (arg == "--out" ? outDir : sheetPath) = argv[++i];
            continue;
        }
        std::cerr << "tumblewick-spritegen: unknown or incomplete argument " << arg << "\n";
        usage();
        return 2;
    }
    try {
        using namespace spritegen;
        // Icon mode ends the run here, so the sprites, manifest, contact sheet and skins are not
        // written.
        if (!iconDir.empty()) return writeIcons(iconDir);
        std::filesystem::create_directories(outDir);
        const SpriteCatalog catalog = gameSprites();
        std::vector<Bitmap> drawn;
        int written = 0;
        for (const SpriteSpec& spec : catalog.sprites()) {
            // An empty `only` is found at position 0 of any name, so without --only no sprite is
            // skipped.
            if (spec.name.find(only) == std::string::npos) continue;
            Bitmap rendered = SpriteCatalog::render(spec);
            PngFile::write(SpriteCatalog::stored(rendered), outDir / (spec.name + ".png"));
            ++written;
            // The sheet is composed from the rendered bitmap, not its stored() form. The move must
            // stay after the PNG write, which still reads `rendered`; without a sheet, each bitmap
            // is freed at the end of its pass.
            if (!sheetPath.empty()) drawn.push_back(std::move(rendered));
        }
        // Binary mode keeps line ends the same on every platform. The manifest comes from the
        // whole catalog, whatever the filter skipped.
        std::ofstream manifest(outDir / "sprites.tsv", std::ios::binary);
        manifest << catalog.manifest();
        // An ofstream does not throw by default, so this one test after the flush catches a failed
        // open as well as a failed write.
        if (!manifest.flush()) throw std::runtime_error("could not write " + (outDir / "sprites.tsv").string());
        if (!sheetPath.empty()) {
            // A bare file name such as "sheet.png" has no parent path, so there is no folder to
            // create.
            if (sheetPath.has_parent_path()) std::filesystem::create_directories(sheetPath.parent_path());
            PngFile::write(Rgba8Image::from(ContactSheet::compose(drawn, kSheetWidth), 0), sheetPath);
        }
        std::cout << "wrote " << written << " sprites to " << outDir.string() << "\n";
        std::cout << "wrote " << writeSkins(skinDir, only) << " ball skins to " << skinDir.string() << "\n";
    } catch (const std::exception& e) {
        std::cerr << "tumblewick-spritegen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
