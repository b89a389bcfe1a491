/*
 * Keeps the list of songs built from the chart texts and answers lookups on it. Initialize fills
 * or refreshes the list, ResetData drops it, and the static lookups go through Instance() and the
 * current song's identifier from PrefController. They return null when there is no catalogue, so
 * callers must check the result.
 */
#include "game/charts/song_description.h"

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/json/json.h"
#include "engine/store/resource_store.h"
#include "game/core/random_helper.h"
#include "game/prefs/pref_controller.h"

namespace ZorvatGameplay {

// The asset's content is not used: the catalogue starts as an empty list and gets its songs from
// Initialize.
std::unique_ptr<SongDescription> SongDescription::ReadAsset(const engine::JsonValue&) {
    return std::make_unique<SongDescription>();
}

void SongDescription::Initialize() {
    std::vector<engine::TextResource> texts = engine::ResourceStore::LoadTexts(kChartFolder);
    // Every chart is parsed first: only the valid ones count when pairing texts with songs.
    std::vector<std::unique_ptr<engine::JsonDocument>> charts;
    charts.reserve(texts.size());
    for (const engine::TextResource& text : texts) {
        auto document = std::make_unique<engine::JsonDocument>();
        if (!document->Parse(text.text)) {
            engine::Log::Error("Chart " + text.path + " is not valid JSON at " + document->Error() +
                               "; it is left out of the catalogue");
            continue;
        }
        charts.push_back(std::move(document));
    }

    // Four songs and four valid charts refresh the records inside the same SongData objects; a
    // fifth chart, or a ResetData before, leads to a rebuild. Pairing is by index alone, so it
    // relies on the charts keeping their order between calls.
    if (songDatas_ && songDatas_->size() == charts.size()) {
        for (std::size_t i = 0; i < charts.size(); ++i) (*songDatas_)[i]->CheckData(charts[i]->Root());
        return;
    }
    // Lets go of the former songs; those still held elsewhere live on through their shared
    // pointers.
    songDatas_.emplace();
    songDatas_->reserve(charts.size());
    for (const auto& chart : charts) songDatas_->push_back(std::make_shared<SongData>(chart->Root()));
}

void SongDescription::ResetData() {
    songDatas_.reset();
}

std::shared_ptr<const SongData> SongDescription::GetSongData(std::string_view songID) {
    SongDescription* catalogue = Instance();
    if (!catalogue || !catalogue->songDatas_) return nullptr;
    for (const auto& song : *catalogue->songDatas_) {
        if (song->SongID() && *song->SongID() == songID) return song;
    }
    return nullptr;
}

std::shared_ptr<const SongData> SongDescription::GetSongData() {
    return GetSongData(PrefController::CurrentSongID());
}

float SongDescription::GetMaxTimeOfCurrentSong() {
    const std::shared_ptr<const SongData> song = GetSongData();
    if (!song || !song->SongClip()) return 0;
    return song->SongClip()->Length();
}

std::shared_ptr<const SongData> SongDescription::GetNextSong() {
    SongDescription* catalogue = Instance();
    if (!catalogue || !catalogue->songDatas_) return nullptr;
    std::string current = PrefController::CurrentSongID();
    std::vector<const std::shared_ptr<SongData>*> others;
    for (const auto& song : *catalogue->songDatas_) {
        // This is a substring test: with "Tune" current, "Tune2" is ruled out as well. An empty
        // current identifier is found in every string, which leaves no song to pick.
        if (song->SongID() && song->SongID()->find(current) == std::string::npos) others.push_back(&song);
    }
    if (others.empty()) return nullptr;
    // The index must stay below the number of candidates, 0 to 2 for three songs; the check above
    // rules out an empty range.
    return *others[static_cast<std::size_t>(RandomHelper::Menus().Range(0, static_cast<int>(others.size())))];
}

SeasonID SongDescription::GetSeasonID(SongMode mode) {
    switch (mode) {
        case SongMode::Easy:
            return SeasonID::Spring;
        case SongMode::Normal:
            return SeasonID::Winter;
        case SongMode::Crazy:
            return SeasonID::Summer;
        case SongMode::Impossible:
            return SeasonID::Autumn;
        case SongMode::Challenge:
            return SeasonID::Spring;
    }
    // Reached by mode values outside the enumerators, such as the 0 of a chart without a mode.
    return SeasonID::Spring;
}

}  // namespace ZorvatGameplay
