// pinrope: the command line, the component registration and the boot of the main scene; App runs the rest.

#include "game/AutoPlayer.h"
#include "game/GameComponents.h"
#include "game/StageWatcher.h"
#include "platform/App.h"
#include "platform/Engine.h"
#include "platform/Files.h"

#include <SDL.h>
#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <iostream>
#include <limits>

namespace {

// Problems found after CLI11's own parsing end with the code CLI11 uses for a failed validator, so
// a bad value gives the same exit status whichever check catches it.
constexpr int kBadArguments = static_cast<int>(CLI::ExitCodes::ValidationError);

// Not a CLI::ParseError, so ParseCommandLine needs a separate handler for it.
class BadArgument : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "N:FILE" -> frame N (from 1), FILE.
std::pair<int, std::string> ParseScreenshot(const std::string& text) {
    // The first colon splits the text, so the file name may hold more of them: "12:a:b.png" is
    // frame 12 and file "a:b.png".
    const auto colon = text.find(':');
    // Refuses a text with no colon, with no frame (":a.png") or with no file ("5:").
    if (colon == std::string::npos || colon == 0 || colon + 1 == text.size())
        throw BadArgument("--screenshot " + text + ": expected N:FILE");
    int frame = 0;
    // from_chars stops at the first character that is no digit, so the number counts only if it
    // ends at the colon: "3x:a.png" stops at the x and is refused. A minus sign is read, which
    // leaves "-2:a.png" to the range check below.
    auto [end, error] = std::from_chars(text.data(), text.data() + colon, frame);
    if (error != std::errc() || end != text.data() + colon)
        throw BadArgument("--screenshot " + text + ": the frame is not a whole number");
    if (frame < 1) throw BadArgument("--screenshot " + text + ": frames count from 1");
    return {frame, text.substr(colon + 1)};
}

// Holds the rules that span several options, which a validator on one option cannot see. It needs
// the screenshots already parsed into `options`. With --frames 90, a screenshot of frame 90 passes
// and one of frame 91 is refused; without --frames there is no upper limit.
void CheckOptions(const AppOptions& options) {
    for (const auto& [frame, file] : options.screenshots)
        if (options.frames && frame > *options.frames)
            throw BadArgument("--screenshot " + std::to_string(frame) + ":" + file + ": after the last frame (" +
                              std::to_string(*options.frames) + ")");
    if (options.stages && !options.autoplay) throw BadArgument("--stages: needs --autoplay");
    // A value above 0 shows that the option was given, since PositiveSeconds lets nothing else
    // through.
    if (options.autoplayWaitSeconds > 0 && !options.autoplay) throw BadArgument("--autoplay-wait: needs --autoplay");
}

// Validators whose messages read as a reason: "--frames: not a whole number".
CLI::Validator WholeNumberFrom(int minimum) {
    // CLI11 takes an empty string as acceptance and any other as the reason for refusal. `minimum`
    // is captured by value because the validator outlives this call.
    return CLI::Validator(
        [minimum](std::string& text) -> std::string {
            int value = 0;
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            // "2.5" fails here because reading stops at the point, and a number too large for an
            // int fails through `error`.
            if (error != std::errc() || end != text.data() + text.size() || text.empty())
                return "'" + text + "' is not a whole number";
            if (value < minimum) return text + " is below " + std::to_string(minimum);
            return {};
        },
        "N");
}

CLI::Validator PositiveSeconds() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            size_t used = 0;
            double value = 0;
            try {
                value = std::stod(text, &used);
            } catch (const std::exception&) {
                // stod throws on text such as "abc" and on overflow; a used length of 0 marks both
                // for the check below.
                used = 0;
            }
            // stod accepts trailing text and words such as "inf" and "nan". Comparing the used
            // length refuses "1.5s" (3 of 4 characters used), and isfinite refuses the words.
            if (used == 0 || used != text.size() || !std::isfinite(value)) return "'" + text + "' is not a number";
            if (value <= 0) return text + " is not above 0 seconds";
            return {};
        },
        "S");
}

// Keeps an error message on one line. Trailing newlines go first so that they do not turn into
// spaces: "a\nb\n" becomes "a b".
std::string Flattened(std::string text) {
    while (!text.empty() && text.back() == '\n') text.pop_back();
    for (char& c : text)
        if (c == '\n') c = ' ';
    return text;
}

// CLI11 keeps references to the bound variables and fills them during parse(), so `options` and
// `screenshots` must live until then. Screenshots are collected as raw text because N:FILE has its
// own parser.
void DefineOptions(CLI::App& cli, AppOptions& options, std::vector<std::string>& screenshots) {
    cli.add_option("--data-dir", options.dataDir, "Folder of save.db (default: the per-user folder)");
    cli.add_option("--content", options.contentDir, "Content folder")->check(CLI::ExistingDirectory);
    cli.add_option("--settings", options.settingsFile, "Settings file merged over content/settings.json")
        ->check(CLI::ExistingFile);
    cli.add_flag("--headless", options.headless, "No visible window (dummy video driver, software rendering)");
    cli.add_flag("--draw-frames", options.drawFrames,
                 "Headless: draw every frame as a window would (default: only the screenshots)");
    cli.add_option("--fixed-dt", options.fixedDt, "Every frame advances exactly S seconds")
        ->type_name("S")
        ->check(PositiveSeconds());
    // 0 is a valid frame count, whereas --stages below starts at 1.
    cli.add_option("--frames", options.frames, "Exit 0 after N frames")->type_name("N")->check(WholeNumberFrom(0));
    cli.add_option("--replay", options.replayFile, "Pointer input script")->check(CLI::ExistingFile);
    cli.add_option("--screenshot", screenshots, "PNG of frame N (repeatable)")->type_name("N:FILE");
    cli.add_option("--test-stage", options.testStage, "Stage template played as the test stage")
        ->check(CLI::ExistingFile);
    cli.add_flag("--autoplay", options.autoplay, "A built-in player plays the game");
    cli.add_option("--stages", options.stages, "The built-in player stops after N stages")
        ->type_name("N")
        ->check(WholeNumberFrom(1));
    cli.add_option("--autoplay-wait", options.autoplayWaitSeconds,
                   "The built-in player waits S game seconds on each stage before its first press")
        ->type_name("S")
        ->check(PositiveSeconds());
    cli.add_option("--log-file", options.logFile, "Also append the log to FILE");
    cli.add_flag("--watch", options.watch, "Reload content files when they change");
    cli.add_option("--watch-dir", options.watchDir, "Stage folder --watch reloads from (default: the content's)")
        ->type_name("DIR")
        ->check(CLI::ExistingDirectory);
}

// Parses the command line into `options`; returns an exit code when the run ends here.
std::optional<int> ParseCommandLine(int argc, char** argv, AppOptions& options) {
    CLI::App cli{"Pinrope, a rope puzzle game", "pinrope"};
    std::vector<std::string> screenshots;
    DefineOptions(cli, options, screenshots);
    try {
        cli.parse(argc, argv);
        // Runs after parse() has filled the list and before CheckOptions, which compares these
        // frames with --frames.
        for (const std::string& text : screenshots) options.screenshots.insert(ParseScreenshot(text));
        CheckOptions(options);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp derives from ParseError, so its handler has to stand first; otherwise a
        // request for help would be reported as an error on standard error.
        std::cout << cli.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        std::cerr << "pinrope: " << Flattened(e.what()) << std::endl;
        return e.get_exit_code();
    } catch (const BadArgument& e) {
        std::cerr << "pinrope: " << e.what() << std::endl;
        return kBadArguments;
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    AppOptions options;
    // The build puts the content beside the binary, so the game starts from any folder.
    options.contentDir = Files::BesideExecutable("content");
    // The default content folder is set before parsing, so --content can replace it. A returned
    // code, 0 for help included, ends the run before the App is built.
    if (auto exitCode = ParseCommandLine(argc, argv, options)) return *exitCode;

    RegisterGameComponents();
    // Static: in a browser the page runs the frames after main() has returned (see App.h).
    static App app(options);
    const std::string mainScene = Files::Join(options.contentDir, "scenes/main.json");
    return app.Run([&](Engine& engine) {
        engine.LoadScene("Main", mainScene);
        if (options.watch) {
            // An explicit --watch-dir wins; otherwise the "stages" folder inside the content
            // folder in use is watched, which follows --content.
            std::string stages =
                options.watchDir.empty() ? Files::Join(options.contentDir, "stages") : options.watchDir;
            engine.AddSystem(std::make_unique<StageWatcher>(stages));
        }
        // Everything below is for autoplay alone, so set-up that other runs need as well belongs
        // above this return.
        if (!options.autoplay) return;
        // The verdict is the exit status: 0 only when every stage played was cleared.
        int stages = options.stages.value_or(std::numeric_limits<int>::max());
        auto player = std::make_unique<AutoPlayer>(stages, [&engine](const AutoPlayer::Result& result) {
            // The exit code is set before the quit is requested, so it is in place when the run
            // ends. `app` is static and needs no capture.
            app.SetExitCode(result.failed == 0 ? App::ExitOk : App::ExitFailure);
            engine.RequestQuit();
        });
        // Must come before the move below, which leaves `player` empty.
        player->SetFirstPressDelay(static_cast<float>(options.autoplayWaitSeconds));
        engine.AddSystem(std::move(player));
    });
}
