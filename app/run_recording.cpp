/*
 * Feeds the program's frames to up to two replay recorders, one for the run the command line
 * started and one for the latest run found after it. Both are called with frames counted from
 * their own run's start. AfterFrame also notices runs that have gone and new ones that have come.
 * RunEnded offers the loaded run's recorder to ReplayShelf through a callback that refers to it,
 * so the shelf has to be cleared before that recorder is reset or destroyed.
 */
#include "app/run_recording.h"

#include "engine/core/scene.h"
#include "game/charts/song_data.h"
#include "game/charts/song_description.h"
#include "game/player/player.h"
#include "game/run/note_controller_gameplay.h"
#include "game/run/replay_shelf.h"

namespace zorvat {

using ZorvatGameplay::NoteControllerGameplay;
using ZorvatGameplay::ReplayShelf;

RunRecording::RunRecording(const AppOptions& options, NoteControllerGameplay* commandLineRun)
    : options_(options) {
    if (!commandLineRun) return;
    std::string error;
    // Without a hash there is no recorder, but the run is still kept below so that Loaded() finds
    // it.
    if (const auto hash = ChartHash(options, error))
        commandLine_.recorder.emplace(options, *hash, commandLineRun->ClockOffset());
    commandLine_.run = engine::Ref<NoteControllerGameplay>(commandLineRun);
}

RunRecording::~RunRecording() {
    if (shelved_) ReplayShelf::Clear();
}

void RunRecording::BeforeFrame(std::int64_t frame) {
    // A run found after frame 500 has base 500, so program frame 501 is its frame 1. The command
    // line's run keeps base 0.
    for (Recording* r : {&commandLine_, &later_})
        if (r->recorder) r->recorder->BeforeFrame(frame - r->base);
}

void RunRecording::AfterFrame(std::int64_t frame) {
    for (Recording* r : {&commandLine_, &later_})
        if (r->recorder) r->recorder->AfterFrame(frame - r->base, r->run.Get());
    if (shelved_ && !shelved_->run) {
        ReplayShelf::Clear();
        shelved_ = nullptr;
    }
    if (Loaded()) return;
    // No run is loaded at this point. Only the later recorder is dropped; the command line's stays
    // for WriteCommandLineRun.
    later_.recorder.reset();
    // Searched for only while no run is loaded: in the menus, between runs.
    if (auto* run = engine::SceneManager::FindObjectOfType<NoteControllerGameplay>()) StartLater(run, frame);
}

void RunRecording::RunEnded(std::int64_t frame) {
    Recording* loaded = Loaded();
    // May be called again while the end screen stays up; Ended() lets just the first call mark the
    // end and fill the shelf.
    if (!loaded || !loaded->recorder || loaded->recorder->Ended()) return;
    ReplayRecorder& recorder = *loaded->recorder;
    recorder.MarkEnd(frame - loaded->base, loaded->run.Get());
    ReplayShelf::Install(
        [&recorder](const std::string& path, std::string& why) { return recorder.WriteEnded(path, why); });
    shelved_ = loaded;
}

RunRecording::Recording* RunRecording::Loaded() {
    return later_.run ? &later_ : commandLine_.run ? &commandLine_ : nullptr;
}

void RunRecording::StartLater(NoteControllerGameplay* run, std::int64_t frame) {
    if (shelved_ == &later_) {
        ReplayShelf::Clear();
        shelved_ = nullptr;
    }
    later_.recorder.reset();
    // Set before the returns below, so that a run that cannot be recorded still counts as loaded
    // and is not searched for anew after the next frame.
    later_.run = engine::Ref<NoteControllerGameplay>(run);
    later_.base = frame;
    // The options a command line gives the same run: its song (or the command line's chart, for a
    // chart played again), season, practice and start.
    AppOptions options = options_;
    const std::optional<std::string> songID = run->SongData() ? run->SongData()->SongID() : std::nullopt;
    if (songID && ZorvatGameplay::SongDescription::GetSongData(*songID)) {
        options.play = *songID;
        options.chart.clear();
    } else if (options.chart.empty()) {
        return;  // a song of no file of its own (the tutorial's): nothing plays it back
    }
    options.season = static_cast<int>(run->Season());
    options.practice = ZorvatGameplay::Player::Practice;
    options.seek = run->SaveTime() > 0 ? std::optional<double>(run->SaveTime()) : std::nullopt;
    std::string error;
    const std::optional<std::string> hash = ChartHash(options, error);
    if (!hash) return;
    later_.recorder.emplace(options, *hash, run->ClockOffset());
    later_.recorder->AddHeld();
}

bool RunRecording::WriteCommandLineRun(const std::string& path, std::int64_t lastFrame, std::string& error) {
    if (!commandLine_.recorder) {
        error = "no run was started from the command line";
        return false;
    }
    return commandLine_.recorder->Write(path, lastFrame, commandLine_.run.Get(), error);
}

}  // namespace zorvat
