/*
 * Turns the command line's arguments into an AppOptions in one pass, or stops at the first bad one
 * with the reason in the error string. A branch matches one option name or a small group of them;
 * where a value is needed it comes through a shared lambda, is checked and replaces the default.
 * Checks on combinations run after the pass, so the order in which options are given does not
 * matter to them. The help text is separate from the parser, so a new option needs a field, a
 * branch and a help line.
 */
#include "app/options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/services/consent_local.h"
#include "game/ui/game_ui.h"

namespace zorvat {
namespace {

// Succeeds when the whole text is one number: "12" passes, while "12a" and "" fail. A failed call
// may still have written to out, as "12a" leaves 12 there, so callers must drop the target on
// failure. ParseOptions does so by returning nothing.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    // Floating types go through strtod, which also accepts "nan" and "inf", so callers have to
    // reject those in their own range checks.
    if constexpr (std::is_floating_point_v<T>) {
        char* end = nullptr;
        out = static_cast<T>(std::strtod(text.c_str(), &end));
        // With empty text strtod stops at once on the terminating zero, which would look like a
        // full match; the last test rules that out.
        return end && *end == '\0' && !text.empty();
    } else {
        // from_chars reports a value too large for the type as an error instead of wrapping it. It
        // takes a minus sign for signed types only, so "-1" fails for the unsigned seed but parses
        // for the frame count.
        const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        return ec == std::errc() && ptr == text.data() + text.size();
    }
}

}  // namespace

// The defaults and limits quoted here are plain text, so a changed default in AppOptions or a
// changed range in ParseOptions must be repeated by hand.
std::string Usage() {
    return "usage: zorvat [options]\n"
           "  --headless           no window and no sound card; a simulated clock\n"
           "  --frames N           stop after N frames\n"
           "  --fixed-dt SECONDS   frame time of the simulated clock (default 1/120, at most 1)\n"
           "  --seed N             seed of the random source (default 1)\n"
           "  --size WxH           window or surface size in pixels (default 1920x1080)\n"
           "  --screenshot FILE    write a PNG of the last frame to FILE on exit\n"
           "  --demo [NAME]        show a demo scene: engine (the default), ui (the UI gallery),\n"
           "                       player (the avatar among a few hazards), screens (the screen\n"
           "                       controller over a carousel), home or mode (the game's home screen\n"
           "                       and level selection), shop, settings or tutorial\n"
           "  --safe-area L,B,R,T  insets of the screen's safe area in pixels (a phone's notch)\n"
           "  --prefs-dir DIR      folder of the preference store (default: the user's data folder)\n"
           "  --input FILE         scripted input, one command a line: FRAME move X Y | dash | pause |\n"
           "                       continue | quit | touch F X Y | drag F X Y | lift F | key NAME; replaces "
           "the "
           "devices\n"
           "  --practice           every hit is counted and shown but costs no health\n"
           "  --bot                the autoplay bot plays the run and reports hits, deaths and close calls\n"
           "  --record FILE        write the run's replay (inputs by frame, seed, build, chart hash,\n"
           "                       state hashes) to FILE at exit\n"
           "  --replay FILE        play a recorded run back (its song, seed and options come from FILE)\n"
           "  --verify             with --replay: exit 1 at the first state hash that does not match\n"
           "  --summary            print the run's summary line on stdout when it ends (or at exit)\n"
           "  --screen NAME        open a screen (Setting, Calibration, ...) over the home screen\n"
           "  --play SONG_ID       start the run of that song of the catalogue\n"
           "  --chart FILE         start the run of a chart file outside the catalogue\n"
           "  --season 0..3        the season's colours (default: the season of the song's mode)\n"
           "  --seek SECONDS       start the run at that song time\n"
           "  --practice-from N    a practice run from the song's Nth reached checkpoint (0: the\n"
           "                       first), 2 s before it\n"
           "  --until SECONDS      end the run at the first frame at or past that song time\n"
           "  --events FILE        write every event of the bus as JSON lines\n"
           "  --state FILE         write the run's state as JSON at exit\n"
           "  --ads-delay SECONDS  time a rewarded advert takes to load (default 1)\n"
           "  --ads-fail-rate R    share of advert loads that fail, 0..1 (default 0)\n"
           "  --consent-region R   eea (the consent form is required) or other (default)\n"
           "  --help               this text\n";
}

// The arguments start with the first option, as args[0] is already matched against option names; a
// program name there would be an unknown option. The caller must pass an empty error string:
// several branches write their message only while it is empty, so older text would be reported
// instead. An option given twice keeps its last value.
std::optional<AppOptions> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    AppOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the argument after the current one and moves i onto it, so the loop does not read
        // the value as an option. The next argument is taken whatever it looks like, even if it
        // begins with dashes. At the end of the list it sets the error and returns null, and i
        // stays put.
        auto value = [&](const char* name) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = std::string(name) + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--frames") {
            const std::string* v = value("--frames");
            // The null test comes first because the later tests read through v. Zero frames is
            // accepted, but a negative count is refused, which keeps -1 free to mean that the
            // option was not given.
            if (!v || !ParseNumber(*v, options.frames) || options.frames < 0) {
                // A missing value has already been reported by the lambda; the test keeps that
                // more exact message. The other branches follow the same pattern.
                if (error.empty()) error = "--frames needs a whole number of frames";
                return std::nullopt;
            }
        } else if (arg == "--fixed-dt") {
            // The range below is written as not above zero, so that NaN, which fails any
            // comparison, is refused too.
            const std::string* v = value("--fixed-dt");
            // A longer step would have the virtual sound card mix it all at once.
            if (!v || !ParseNumber(*v, options.fixedDt) || !(options.fixedDt > 0) || options.fixedDt > 1) {
                if (error.empty()) error = "--fixed-dt needs a number of seconds above 0 and at most 1";
                return std::nullopt;
            }
        } else if (arg == "--seed") {
            const std::string* v = value("--seed");
            if (!v || !ParseNumber(*v, options.seed)) {
                if (error.empty()) error = "--seed needs a whole number";
                return std::nullopt;
            }
        } else if (arg == "--screenshot") {
            const std::string* v = value("--screenshot");
            if (!v || v->empty()) {
                if (error.empty()) error = "--screenshot needs a file name";
                return std::nullopt;
            }
            options.screenshot = *v;
        } else if (arg == "--size") {
            const std::string* v = value("--size");
            // Splits at the first x: "1280x720" gives position 4, so the width is "1280" and the
            // height "720". In "1280x720x2" the height part is "720x2", which does not parse as a
            // number.
            const std::size_t x = v ? v->find('x') : std::string::npos;
            // The tests must stay in this order: a missing value or separator has to stop the
            // chain before the substr calls, and each side is parsed before its range is compared.
            // Both sides must lie between 16 and 16384.
            if (!v || x == std::string::npos || !ParseNumber(v->substr(0, x), options.width) ||
                !ParseNumber(v->substr(x + 1), options.height) || options.width < 16 || options.height < 16 ||
                options.width > 16384 || options.height > 16384) {
                if (error.empty()) error = "--size needs WIDTHxHEIGHT in pixels, such as 1280x720";
                return std::nullopt;
            }
        } else if (arg == "--demo") {
            options.demo = true;
            // The name is optional: a following option is not taken for it.
            if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
                // Names are checked here, so a misspelt demo ends the parse. A plain --demo leaves
                // demoName empty.
                options.demoName = args[++i];
                if (options.demoName != "engine" && options.demoName != "ui" &&
                    options.demoName != "player" && options.demoName != "screens" &&
                    options.demoName != "home" && options.demoName != "mode" && options.demoName != "shop" &&
                    options.demoName != "settings" && options.demoName != "tutorial") {
                    error = "unknown demo " + options.demoName +
                            " (engine, ui, player, screens, home, mode, shop, settings or tutorial)";
                    return std::nullopt;
                }
            }
        } else if (arg == "--safe-area") {
            const std::string* v = value("--safe-area");
            // The insets are collected locally and reach options once the four of them have
            // passed.
            float inset[4] = {};
            std::size_t at = 0;
            bool ok = v != nullptr;
            for (int k = 0; ok && k < 4; ++k) {
                const std::size_t comma = v->find(',', at);
                // The first three parts must end at a comma and the fourth must not, so both
                // "1,2,3" and "1,2,3,4,5" fail.
                if ((k < 3) != (comma != std::string::npos)) ok = false;
                // For "120,0,0,0" the first comma is at 3, which gives the part "120", and the
                // next search starts at 4. The last part runs to the end of the text.
                const std::string part = ok ? v->substr(at, k < 3 ? comma - at : std::string::npos) : "";
                // An empty part, as in "1,,0,0", fails in ParseNumber, and NaN fails the test
                // against 0.
                ok = ok && ParseNumber(part, inset[k]) && inset[k] >= 0 && inset[k] < 16384;
                // After the last part comma is npos and this wraps to 0, but the loop ends there
                // and at is not read again.
                at = comma + 1;
            }
            if (!ok) {
                if (error.empty())
                    error = "--safe-area needs LEFT,BOTTOM,RIGHT,TOP in pixels, such as 120,0,0,0";
                return std::nullopt;
            }
            options.safeArea = {inset[0], inset[1], inset[2], inset[3]};
        } else if (arg == "--practice") {
            options.practice = true;
        } else if (arg == "--practice-from") {
            const std::string* v = value("--practice-from");
            int index = -1;
            if (!v || !ParseNumber(*v, index) || index < 0) {
                if (error.empty()) error = "--practice-from needs a checkpoint number of 0 or more";
                return std::nullopt;
            }
            options.practiceFrom = index;
            // A checkpoint run is a practice run, so this also makes the later --replay check
            // refuse --practice-from.
            options.practice = true;
        } else if (arg == "--bot") {
            options.bot = true;
        } else if (arg == "--verify") {
            options.verify = true;
        } else if (arg == "--record" || arg == "--replay") {
            // Passing arg itself makes the lambda's message name whichever of the two options was
            // typed.
            const std::string* v = value(arg.c_str());
            if (!v || v->empty()) {
                if (error.empty()) error = arg + " needs a file name";
                return std::nullopt;
            }
            (arg == "--record" ? options.record : options.replay) = *v;
        } else if (arg == "--summary") {
            options.summary = true;
        } else if (arg == "--screen") {
            const std::string* v = value("--screen");
            bool known = false;
            // Compares with the exact name of each screen, upper and lower case included. Counting
            // starts at 1, so value 0 cannot be chosen. A missing value skips the loop and leaves
            // known false.
            for (int ui = 1; v && ui <= UISystem::kGameUICount; ++ui)
                known = known || *v == UISystem::GameUIName(static_cast<UISystem::GameUI>(ui));
            if (!known) {
                if (error.empty())
                    error = "--screen needs the name of a screen, such as Setting or Calibration";
                return std::nullopt;
            }
            options.screen = *v;
        } else if (arg == "--input") {
            const std::string* v = value("--input");
            if (!v || v->empty()) {
                if (error.empty()) error = "--input needs a file name";
                return std::nullopt;
            }
            options.input = *v;
        } else if (arg == "--prefs-dir") {
            const std::string* v = value("--prefs-dir");
            if (!v || v->empty()) {
                if (error.empty()) error = "--prefs-dir needs a folder";
                return std::nullopt;
            }
            options.prefsDir = *v;
        } else if (arg == "--play" || arg == "--chart" || arg == "--events" || arg == "--state") {
            const std::string* v = value(arg.c_str());
            if (!v || v->empty()) {
                if (error.empty())
                    error = arg + (arg == "--play" ? " needs a song id" : " needs a file name");
                return std::nullopt;
            }
            // The last case stands for --state, so a name added to this branch's condition needs
            // its own case here or it would overwrite the state file name.
            std::string& target = arg == "--play"     ? options.play
                                  : arg == "--chart"  ? options.chart
                                  : arg == "--events" ? options.events
                                                      : options.state;
            target = *v;
        } else if (arg == "--season") {
            const std::string* v = value("--season");
            // Parsed into a plain int first because the field is optional: it is set only for a
            // valid season, and season 0 still counts as given.
            int season = -1;
            if (!v || !ParseNumber(*v, season) || season < 0 || season > 3) {
                if (error.empty()) error = "--season needs a season number from 0 to 3";
                return std::nullopt;
            }
            options.season = season;
        } else if (arg == "--seek" || arg == "--until") {
            const std::string* v = value(arg.c_str());
            double seconds = -1;
            // Infinity would pass the comparison with 0, so it needs the isfinite test; NaN is
            // already refused by the comparison. A time of 0 is valid and differs from leaving the
            // option out.
            if (!v || !ParseNumber(*v, seconds) || !(seconds >= 0) || !std::isfinite(seconds)) {
                if (error.empty()) error = arg + " needs a song time of 0 seconds or more";
                return std::nullopt;
            }
            (arg == "--seek" ? options.seek : options.until) = seconds;
        } else if (arg == "--ads-delay") {
            const std::string* v = value("--ads-delay");
            // NaN fails the first comparison, and infinity is caught by the upper limit of one
            // hour.
            if (!v || !ParseNumber(*v, options.adsDelay) || !(options.adsDelay >= 0) ||
                options.adsDelay > 3600) {
                if (error.empty()) error = "--ads-delay needs a number of seconds from 0 to 3600";
                return std::nullopt;
            }
        } else if (arg == "--ads-fail-rate") {
            const std::string* v = value("--ads-fail-rate");
            // Both ends are allowed: 0 for no failures and 1 for failure on each load.
            if (!v || !ParseNumber(*v, options.adsFailRate) ||
                !(options.adsFailRate >= 0 && options.adsFailRate <= 1)) {
                if (error.empty()) error = "--ads-fail-rate needs a number from 0 to 1";
                return std::nullopt;
            }
        } else if (arg == "--consent-region") {
            const std::string* v = value("--consent-region");
            // A missing value and an unknown region both end up as an empty optional, so one test
            // covers them; the message from the lambda tells them apart.
            const auto region = v ? engine::LocalConsent::ParseRegion(*v) : std::nullopt;
            if (!region) {
                if (error.empty()) error = "--consent-region needs eea or other";
                return std::nullopt;
            }
            options.consentRegion = *region;
        } else {
            error = "unknown option " + arg;
            return std::nullopt;
        }
    }
    // From here on the options are checked against each other. The first conflict found is the one
    // reported.
    if (!options.play.empty() && !options.chart.empty()) {
        error = "--play and --chart cannot be given together";
        return std::nullopt;
    }
    // The optional fields are tested for presence, not value, so --seek 0 or --season 0 conflicts
    // with a replay as well. --until is not in the list and may be combined with --replay.
    if (!options.replay.empty() && (options.RunRequested() || !options.input.empty() || options.bot ||
                                    options.seek || options.season || options.practice)) {
        error =
            "--replay brings its own song, input and options: leave out --play, --chart, --input, --bot, "
            "--seek, --season and --practice";
        return std::nullopt;
    }
    if (options.verify && options.replay.empty()) {
        error = "--verify needs --replay";
        return std::nullopt;
    }
    // A replay counts as a run here, so --until and --record are accepted with it; the other three
    // were already refused above.
    if (options.replay.empty() && !options.RunRequested() &&
        (options.season || options.seek || options.until || options.bot || !options.record.empty())) {
        error = "--season, --seek, --until, --bot and --record need a run: give --play or --chart";
        return std::nullopt;
    }
    // RunRequested looks at --play and --chart only. A replay with --practice-from has been turned
    // away before this point.
    if (!options.RunRequested() && options.practiceFrom) {
        error = "--practice-from needs a run: give --play or --chart";
        return std::nullopt;
    }
    // Both options set where the run starts, so only one may be given.
    if (options.seek && options.practiceFrom) {
        error = "--seek and --practice-from cannot be given together";
        return std::nullopt;
    }
    // A headless demo has no end of its own: without --frames it stops after one second of
    // frames, which leaves every control settled for a screenshot.
    if (options.headless && options.demo && options.frames < 0) options.frames = kHeadlessDemoFrames;
    return options;
}

}  // namespace zorvat
