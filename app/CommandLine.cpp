/*
 * Turns the argument list into an AppOptions and hands it to the one mode it selects.
 * ParseCommandLine goes through the arguments once, checking numbers and sizes as it meets them,
 * and reports through its returned string: empty, "help" or an error message. Main reads that
 * string before any option is used, then picks the mode by a fixed order of tests, and the mode's
 * result becomes the exit code. The content check is the one mode carried out here; the others are
 * calls into other parts of the program.
 */
#include "app/CommandLine.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/AppOptions.h"
#include "app/ContentRules.h"
#include "app/GameSession.h"
#include "app/HeadlessRunner.h"
#include "app/LevelCardRenderer.h"
#include "app/Solver.h"
#include "app/TrialRunner.h"
#include "engine/core/Log.h"
#include "engine/core/PrintableText.h"
#include "engine/core/Runtime.h"
#include "engine/data/ContentCache.h"
#include "engine/data/ProjectSettings.h"
#include "engine/services/Device.h"

namespace Quillon::Dunmere::App {

namespace {

// Printed on standard output for --help and on standard error after a bad option. Nothing ties
// this text to ParseCommandLine, so a new option or a changed limit has to be entered in both
// places.
const char* kUsage =
    "usage: dunmere [options]\n"
    "       dunmere --headless --scenario FILE [--report OUT.json] [options]\n"
    "       dunmere --replay FILE [--headless [--report OUT.json]] [options]\n"
    "       dunmere --solve SCENE [--scenario OUT] [--report OUT.json] [--seconds LIMIT]\n"
    "options:\n"
    "  --scene NAME        start in this scene instead of build index 0\n"
    "  --screen WxH        screen size the game sees, in pixels\n"
    "  --safe-area T,R,B,L screen edges the device keeps (a notch, a home indicator), in pixels\n"
    "  --device MODEL      device model string\n"
    "  --prefs PATH        stored preferences database (headless default: in memory)\n"
    "  --seed N            seed of the shared random generator\n"
    "  --seconds S         run for S seconds of unscaled time, then stop\n"
    "  --fps N             frames per second of a headless run (default 60)\n"
    "  --screenshot PNG    save the last frame\n"
    "  --content DIR       content folder (default: the one installed with the game)\n"
    "  --check-content     load every scene, template and asset and report problems\n"
    "  --render-level-cards DIR  draw every level's main-menu card pictures under DIR\n"
    "  --solve SCENE       search input for the run that earns the level's best score; writes\n"
    "                      it as a scenario (--scenario, default SCENE_Solved.json) and stops\n"
    "                      at the best possible score or after --seconds (default 600)\n"
    "  --jobs N            processes the solver plays in (default: one per core)\n"
    "  --replay FILE       watch a replay (.dunmere-replay) or a stored run; with --headless,\n"
    "                      play it and report whether it ends as it was recorded\n"
    "  --save-replay FILE  at the end, write the last attempt at a level as a replay file\n";

// Numbers are read strictly: decimal digits over the whole text, no sign, space or
// hex prefix, so what a script passes is what the run uses.
bool ParseUnsigned(const std::string& text, unsigned long long max, unsigned long long& out) {
    // The digit test comes first so that the conversion below can fail only by overflow.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
    const char* end = text.data() + text.size();
    auto [last, error] = std::from_chars(text.data(), end, out, 10);
    // A number too big for the type sets `error`; one that merely exceeds `max` has already been
    // stored in `out`. With a max of 4294967295, "4294967296" converts and is then refused, so
    // callers may use `out` only after true.
    return error == std::errc() && last == end && out <= max;
}

// A finite decimal number over the whole text from `min` to `max` (no hex, no
// leading space or plus, no "inf" or "nan").
bool ParseDecimal(const std::string& text, double min, double max, double& out) {
    // This filter looks at characters, not their order: "1e3" passes and gives 1000, while "1-2"
    // passes here and is refused below, because strtod stops at the second number's minus.
    if (text.empty() || text.find_first_not_of("0123456789.eE-") != std::string::npos) return false;
    // strtod, not from_chars: the browser build's C++ library has no floating from_chars.
    // The characters allowed above leave it no hex, infinity, space or locale's comma.
    char* last = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so a value left by an
    // earlier call would make a good number look bad.
    errno = 0;
    out = std::strtod(text.c_str(), &last);
    return errno == 0 && last == text.c_str() + text.size() && std::isfinite(out) && out >= min &&
           out <= max;
}

}  // namespace

// Options apply from left to right, so a repeated one keeps its last value. Parsing stops at the
// first bad argument or at --help, and `o` then holds what came before it.
std::string ParseCommandLine(int argc, char** argv, AppOptions& o) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the next argument as the option's value, whatever it looks like, and moves `i` on
        // so that the loop does not read it again as an option.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        unsigned long long n = 0;
        // Options without a value must be tested before the branch that calls value(v). Placed
        // after it, such a flag would swallow the argument behind it, or fail as the last one.
        if (arg == "--headless")
            o.headless = true;
        else if (arg == "--check-content")
            o.checkContent = true;
        else if (arg == "--solve-worker")
            o.solveWorker = true;
        else if (arg == "--help" || arg == "-h")
            return "help";
        else if (!value(v))
            return "unknown option or missing value: " + arg;
        else if (arg == "--scenario")
            o.scenarioPath = v;
        else if (arg == "--report")
            o.reportPath = v;
        else if (arg == "--scene")
            o.scene = v;
        else if (arg == "--device")
            o.device = v;
        else if (arg == "--prefs")
            o.prefsPath = v;
        else if (arg == "--screenshot")
            o.screenshotPath = v;
        else if (arg == "--content")
            o.contentRoot = v;
        else if (arg == "--render-level-cards")
            o.levelCardsFolder = v;
        else if (arg == "--solve")
            o.solveScene = v;
        else if (arg == "--replay")
            o.replayPath = v;
        else if (arg == "--save-replay")
            o.saveReplayPath = v;
        else if (arg == "--jobs") {
            // Zero is refused because AppOptions uses it to mean one worker per core, which is
            // what leaving the option out gives.
            if (!ParseUnsigned(v, 1024, n) || n == 0) return "--jobs wants 1 to 1024, got " + v;
            o.jobs = static_cast<int>(n);
        } else if (arg == "--screen") {
            constexpr int kMax = engine::ProjectSettings::kMaxScreenSide;
            if (!engine::Device::ParseScreenSize(v, o.screenWidth, o.screenHeight))
                return "--screen wants WxH, got " + v;
            // The sides are already in `o` at this point; the limit still holds because Main runs
            // nothing once a message is returned.
            if (o.screenWidth > kMax || o.screenHeight > kMax)
                return "--screen wants each side 1 to " + std::to_string(kMax) + " pixels, got " +
                       v;
        } else if (arg == "--safe-area") {
            // Parsed into a local first, so that `o.safeArea` stays unset unless the text is good;
            // an unset value lets a scenario's own safe area stand.
            engine::SafeAreaInsets insets;
            if (!engine::Screen::ParseSafeArea(v, insets))
                return "--safe-area wants TOP,RIGHT,BOTTOM,LEFT in pixels, got " + v;
            o.safeArea = insets;
        } else if (arg == "--seed") {
            // The limit is the largest 32-bit value, so the cast to unsigned below loses nothing.
            if (!ParseUnsigned(v, 0xFFFFFFFFull, n))
                return "--seed wants a non-negative integer, got " + v;
            o.seed = static_cast<unsigned>(n);
        } else if (arg == "--fps") {
            // The headless runner divides by this number to get the length of a frame, so zero
            // must not pass.
            if (!ParseUnsigned(v, 1000, n) || n == 0) return "--fps wants 1 to 1000, got " + v;
            o.fps = static_cast<int>(n);
        } else if (arg == "--seconds") {
            double s = 0;
            if (!ParseDecimal(v, 0, 36000, s)) return "--seconds wants 0 to 36000, got " + v;
            o.seconds = s;
        } else {
            // Reached by an unknown option that has an argument after it. As the last argument it
            // gets the "unknown option or missing value" message instead, since the two cases look
            // the same there.
            return "unknown option: " + arg;
        }
    }
    return {};
}

namespace {

// The engine's own validation has to run as well as the two game rules: they drop the loading
// errors they meet and count on ValidateAll to have listed them. All three fill one list, so the
// printed total and the exit code cover them together.
int CheckContent(const AppOptions& options) {
    engine::Runtime rt(engine::RuntimeOptions{.contentRoot = ContentRootFor(options)});
    auto errors = engine::ContentCache::Of(rt).ValidateAll();
    CheckPanelSwitches(engine::ContentCache::Of(rt), errors);
    CheckLevelOrbs(engine::ContentCache::Of(rt), errors);
    // Problems go to standard error and the total to standard output, so a script can read them
    // apart.
    for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.ToString().c_str());
    std::printf("%zu content problem(s)\n", errors.size());
    return errors.empty() ? 0 : 1;
}

}  // namespace

// Exit code 2 means the command line was bad and nothing ran. The order of the tests below decides
// between options given together: --check-content with --solve, for example, only checks the
// content.
int Main(int argc, char** argv) {
    AppOptions options;
    std::string error = ParseCommandLine(argc, argv, options);
    if (error == "help") {
        std::printf("%s", kUsage);
        return 0;
    }
    if (!error.empty()) {
        // The message quotes the argument as it was typed, so it is passed through Printable
        // before it reaches the console.
        std::fprintf(stderr, "dunmere: %s\n%s", engine::Printable(error).c_str(), kUsage);
        return 2;
    }
    if (options.checkContent) return CheckContent(options);
    if (!options.levelCardsFolder.empty()) return RenderLevelCards(options);
    if (options.solveWorker) return RunSolverWorker(options);
    if (!options.solveScene.empty()) return RunSolver(options);
    // Must stay ahead of the plain headless test: RunHeadless does not look at replayPath and
    // would play a scenario run instead. Without --headless a replay path goes on to RunWindowed
    // with the other options.
    if (options.headless && !options.replayPath.empty()) {
        engine::Debug::SetConsoleEcho(options.reportPath.empty());
        return RunReplayHeadless(options);
    }
    if (options.headless) {
        // Reports carry the log; the console keeps only errors quiet runs care about.
        engine::Debug::SetConsoleEcho(options.reportPath.empty());
        return RunHeadless(options);
    }
    return RunWindowed(options);
}

}  // namespace Quillon::Dunmere::App
