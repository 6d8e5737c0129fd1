/*
 * Turns the command line into either a filled AppOptions or an exit status. FromCommandLine hands
 * the arguments after the program name to Parse, which looks each one up in two tables: switches
 * that set a bool, and options whose handler checks and stores a value. The first bad argument
 * ends the parse with a one-line error and no options. Version and help requests are answered
 * here, so a caller that gets options back has a run to start.
 */
#include "app/AppOptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

#include "app/DialogShowcase.h"
#include "config/LocalizationManager.h"
#include "platform/Log.h"

namespace {
// The whole text must be the number: "12x" stops at the x and is refused, as are an empty text, a
// leading blank or plus sign, and a value too large for the type. Use `out` only after true.
bool ParseWhole(const std::string& text, long long& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Gives seeds the full unsigned range, so 18446744073709551615 is taken while "-1" is refused
// rather than wrapped round.
bool ParseUnsigned(const std::string& text, unsigned long long& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty() && text[0] != '-';
}

// std::stod throws on text without a number and on one out of range; both become false. The length
// check refuses "1.5s", where 3 of 4 characters are used, and isfinite refuses "inf" and "nan",
// which stod accepts.
bool ParseNumber(const std::string& text, double& out) {
    try {
        std::size_t used = 0;
        out = std::stod(text, &used);
        return used == text.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}
}  // namespace

// Written by hand apart from the tables in Parse, so a new option, a changed range or a new dialog
// name has to be entered here too.
std::string AppOptions::HelpText() {
    return "usage: tumblewick [options]\n"
           "  --help               show this text\n"
           "  --version            show the game's version\n"
           "  --headless           render offscreen (no display needed), silent audio\n"
           "  --no-render          no drawing at all (simulation; with --headless)\n"
           "  --data-dir DIR       writable data folder (default $XDG_DATA_HOME/tumblewick)\n"
           "  --seed N             seed for the game's random numbers (replays exactly)\n"
           "  --autoplay           let the bot play\n"
           "  --frames N           stop after N frames\n"
           "  --seconds S          stop after S seconds of game time\n"
           "  --fixed-dt S         advance the clock by S seconds per frame, 0.0001 to 1 (default 1/60 offscreen)\n"
           "  --screenshot FILE    write the last frame as a PNG\n"
           "  --report FILE        write a JSON summary of the run\n"
           "  --content-url URL    the content server (tables, songs, sign-in)\n"
           "  --offline            behave as if there were no network\n"
           "  --window WxH         window size in pixels (default: the last one used, else 540x960)\n"
           "  --gl API             core (OpenGL 3.3, the default) or es3 (OpenGL ES 3.0)\n"
           "  --log-level L        error, warning, info or debug (or TUMBLEWICK_LOG)\n"
           "  --mode M             arcade, music (straight into a song) or home (straight to the home screen)\n"
           "  --song N             the song to play in music mode (1 = first, up to the number of songs);\n"
           "                       a song not on the device is downloaded first (needs --content-url)\n"
           "  --language NAME      show the game in this language (English, Vietnamese, French,\n"
           "                       German, Spanish, ...); kept as the player's choice\n"
           "  --show-dialog NAME   show a screen, or open a dialog over its screen, to look at it:\n"
           "                       loading, home, favourites, play, pause, revive, result,\n"
           "                       result-music, rating, mid-game, download, settings, shop, gifts,\n"
           "                       watch-ad, unlock-song, awards, ranks or ranks-online (offscreen\n"
           "                       without --frames or --seconds, the run ends once it has settled)\n"
           "  --gallery DIR        write a screenshot of every screen and dialog in every language at\n"
           "                       540x960, 1080x2340 and 1280x720 into DIR, with DIR/index.html to\n"
           "                       look at them all; --language or --window narrows it to one\n"
           "keys in a window:\n"
           "  Escape               pause during play; close the top dialog elsewhere\n"
           "  Left/Right, A/D      turn the tower, as a drag does\n"
           "  Enter, Space         press the main button (play on the home screen, resume, retry)\n"
           "  F11                  full screen on or off\n"
           "  mouse wheel          scroll the song list\n"
           "\n"
           "Exit status: 0 done, 1 could not start or write the report or screenshot, 2 bad flag,\n"
           "3 no graphics context, 4 stopped on an error such as a damaged table (named on one line),\n"
           "6 a change the preference store could not write.\n";
}

std::optional<AppOptions> AppOptions::Parse(const std::vector<std::string>& args, std::string& error) {
    AppOptions o;
    using Handler = std::function<bool(const std::string&)>;
    // Both tables point into `o`: the switches by address, the handlers by reference. They are
    // therefore built anew for each call and must not outlive it.
    const std::map<std::string, bool*> switches = {{"--help", &o.help},         {"--version", &o.version},
                                                   {"--headless", &o.headless}, {"--no-render", &o.noRender},
                                                   {"--autoplay", &o.autoplay}, {"--offline", &o.offline}};
    // Each entry pairs the words that follow "needs" in an error message with the handler. Some
    // handlers store the value before they judge it, which does no harm because a refusal discards
    // `o` as a whole.
    const std::map<std::string, std::pair<std::string, Handler>> valued = {
        {"--data-dir",
         {"a folder",
          [&](const std::string& v) {
              o.dataDir = v;
              return !v.empty();
          }}},
        {"--seed",
         {"a whole number",
          [&](const std::string& v) {
              unsigned long long n;
              if (!ParseUnsigned(v, n)) return false;
              o.seed = n;
              return true;
          }}},
        {"--frames",
         {"a positive whole number",
          [&](const std::string& v) {
              long long n;
              if (!ParseWhole(v, n) || n <= 0) return false;
              o.frames = n;
              return true;
          }}},
        {"--seconds",
         {"a positive number of seconds",
          [&](const std::string& v) {
              double s;
              if (!ParseNumber(v, s) || s <= 0) return false;
              o.seconds = s;
              return true;
          }}},
        {"--fixed-dt",
         {"a step from 0.0001 to 1 second",
          [&](const std::string& v) {
              // A run of a finer step would take ages of frames to reach its end.
              double s;
              if (!ParseNumber(v, s) || !(s >= 1e-4 && s <= 1)) return false;
              o.fixedDt = s;
              return true;
          }}},
        {"--screenshot",
         {"a file name",
          [&](const std::string& v) {
              o.screenshot = v;
              return !v.empty();
          }}},
        {"--report",
         {"a file name",
          [&](const std::string& v) {
              o.report = v;
              return !v.empty();
          }}},
        {"--content-url",
         {"an http:// or https:// address",
          [&](const std::string& v) {
              o.contentUrl = v;
              return v.rfind("http://", 0) == 0 || v.rfind("https://", 0) == 0;
          }}},
        {"--window",
         {"a size such as 540x960",
          [&](const std::string& v) {
              // Splits at the first x, so "540x960" gives 540 and 960, while "540x960x2" leaves
              // "960x2" for the height and is refused.
              const auto x = v.find('x');
              long long w, h;
              if (x == std::string::npos || !ParseWhole(v.substr(0, x), w) || !ParseWhole(v.substr(x + 1), h))
                  return false;
              // Both bounds are inclusive, and they also make the casts to int below lossless.
              if (w < 64 || h < 64 || w > 8192 || h > 8192) return false;
              o.windowWidth = static_cast<int>(w);
              o.windowHeight = static_cast<int>(h);
              o.windowGiven = true;
              return true;
          }}},
        {"--gl",
         {"core or es3",
          [&](const std::string& v) {
              const auto api = tw::ParseGlApi(v);
              if (api) o.gl = *api;
              return api.has_value();
          }}},
        {"--log-level",
         {"error, warning, info or debug",
          [&](const std::string& v) {
              // Only tells whether the name is known; the option keeps the text itself.
              tw::LogLevel level;
              o.logLevel = v;
              return tw::Log::ParseLevel(v, level);
          }}},
        {"--mode",
         {"arcade, music or home",
          [&](const std::string& v) {
              o.mode = v;
              return v == "arcade" || v == "music" || v == "home";
          }}},
        {"--song",
         {"a song number from 1",
          [&](const std::string& v) {
              long long n;
              // The upper bound keeps the cast to int in range. Whether a song of that number
              // exists is not checked here.
              if (!ParseWhole(v, n) || n < 1 || n > 100000) return false;
              o.song = static_cast<int>(n);
              return true;
          }}},
        {"--language",
         {"a language name such as French",
          [&](const std::string& v) {
              using ELanguage = Toolkit::LocalizationManager::ELanguage;
              const auto language = Toolkit::LocalizationManager::LanguageFromName(v);
              o.language = v;
              // A name can also resolve to None or Unknown, and neither is a language to show.
              return language && *language != ELanguage::None && *language != ELanguage::Unknown;
          }}},
        {"--show-dialog",
         {"a screen or dialog such as pause or shop (see --help)",
          [&](const std::string& v) {
              o.showDialog = v;
              const auto& names = DialogShowcase::Names();
              return std::find(names.begin(), names.end(), v) != names.end();
          }}},
        {"--gallery",
         {"a folder",
          [&](const std::string& v) {
              o.gallery = v;
              return !v.empty();
          }}},
    };

    bool modeGiven = false;
    // Arguments are taken in order, so when an option is repeated the later value replaces the
    // earlier one.
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string flag = args[i];
        std::optional<std::string> inlineValue;
        // Only the first equals sign splits: "--report=a=b.json" names the file "a=b.json".
        // "--seed=" gives an empty value, which is refused, and does not fall back on the next
        // argument.
        if (auto eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = flag.substr(eq + 1);
            flag = flag.substr(0, eq);
        }
        // A switch written with a value, such as "--headless=1", is passed over here, is not in
        // the other table either, and ends as an unknown option.
        if (auto s = switches.find(flag); s != switches.end() && !inlineValue) {
            *s->second = true;
            continue;
        }
        auto v = valued.find(flag);
        if (v == valued.end()) {
            error = "tumblewick: unknown option '" + args[i] + "' (see --help)";
            return std::nullopt;
        }
        std::string value;
        if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < args.size()) {
            // The next argument is the value even if it begins with a dash, so "--frames -5"
            // reaches the handler and is refused with its own message. Advancing `i` keeps the
            // value from being read as an option.
            value = args[++i];
        } else {
            error = "tumblewick: " + flag + " needs " + v->second.first;
            return std::nullopt;
        }
        if (!v->second.second(value)) {
            error = "tumblewick: " + flag + " needs " + v->second.first + ", not '" + value + "'";
            return std::nullopt;
        }
        // `flag` has lost any inline value by now, so "--mode=home" counts as well as "--mode
        // home".
        modeGiven = modeGiven || flag == "--mode";
    }
    // Settled after the loop so that the order of the two options does not matter; a mode the
    // player gave wins over the one the dialog would choose.
    if (!o.showDialog.empty() && !modeGiven) o.mode = DialogShowcase::ModeFor(o.showDialog);
    return o;
}

// No options back means the process should end with `exitCode`: 2 after a bad argument, 0 once the
// version or help is printed. A bad argument anywhere wins over both, and the version wins over
// help.
std::optional<AppOptions> AppOptions::FromCommandLine(int argc, char** argv, int& exitCode) {
    std::string error;
    // Skips the program name, so argc must be at least 1.
    auto options = Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    exitCode = 0;
    if (!options) {
        std::fprintf(stderr, "%s\n", error.c_str());
        exitCode = 2;
    } else if (options->version) {
        std::printf("tumblewick %s\n", TW_APP_VERSION);
    } else if (options->help) {
        std::fputs(HelpText().c_str(), stdout);
    } else {
        return options;
    }
    return std::nullopt;
}
