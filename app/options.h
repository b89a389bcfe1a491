#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/consent.h"

namespace zorvat {

/// The command-line options of `zorvat`.
struct AppOptions {
    bool headless = false;         // no window, simulated clock
    std::int64_t frames = -1;      // stop after this many frames (-1: until the window closes)
    double fixedDt = 1.0 / 120.0;  // frame time of the simulated clock
    std::uint64_t seed = 1;        // seed of the game's random source
    std::string prefsDir;          // folder of the preference store (empty: the default)
    bool help = false;
    std::string screenshot;           // PNG of the last frame, written on exit
    int width = 1920, height = 1080;  // window or surface size
    bool demo = false;                // show a demo scene even when the game has scenes
    std::string demoName;   // which one: "" or "engine" (the engine's demo), "ui" (the UI gallery), "player",
                            // "screens"
    std::string input;      // scripted input for the run, replacing the devices
    bool practice = false;  // hits are counted and shown but cost no health
    bool summary = false;   // the run's summary line on stdout when it ends
    std::string screen;     // a screen opened over the home screen once the game has started

    // A run started from the command line.
    std::string play;             // song id of the catalogue
    std::string chart;            // chart file outside the catalogue
    std::optional<int> season;    // 0..3; default: the season of the song's mode
    std::optional<double> seek;   // song time the run starts at
    std::optional<double> until;  // song time the run ends at
    std::string events;           // JSON lines of every event of the bus
    std::string state;            // the run's state as JSON, written at exit

    bool RunRequested() const { return !play.empty() || !chart.empty(); }
    double adsDelay = 1.0;     // seconds an advert takes to load
    double adsFailRate = 0.0;  // share of advert loads that fail, 0..1
    engine::ConsentRegion consentRegion = engine::ConsentRegion::Other;  // where consent is asked for
};

/// Frames of a headless demo run when --frames is not given.
constexpr std::int64_t kHeadlessDemoFrames = 120;

/// Parses argv; on a bad option returns nothing and writes the reason to `error`.
std::optional<AppOptions> ParseOptions(const std::vector<std::string>& args, std::string& error);
/// The option summary printed by --help.
std::string Usage();

}  // namespace zorvat
