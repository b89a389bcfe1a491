#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "game/charts/season_id.h"
#include "game/charts/song_data.h"
#include "game/charts/song_mode.h"
#include "game/core/singleton_scriptable.h"

namespace ZorvatGameplay {

/// The catalogue of songs: one SongData per chart text of "Gameplay Data", in the resource
/// store's order. A data asset that lives for the whole game. Songs are shared: one handed out
/// stays alive (with its best-score record) for as long as its holder keeps it, across a rebuild
/// or ResetData; a run keeps SharedNoteDatas() for records that outlive a refresh.
class SongDescription : public SingletonScriptable<SongDescription> {
public:
    static constexpr const char* kAssetClass = "SongDescription";
    static std::unique_ptr<SongDescription> ReadAsset(const engine::JsonValue& root);

    using SongList = std::vector<std::shared_ptr<SongData>>;

    /// The catalogue; none after ResetData until the next Initialize.
    const SongList* SongDatas() const { return songDatas_ ? &*songDatas_ : nullptr; }

    /// Reads every chart. With as many charts as songs, only each song's records are refreshed
    /// (texts and songs paired by position); otherwise the catalogue is built anew. A chart
    /// that is not JSON is logged and left out, and does not count.
    void Initialize();
    /// Drops the catalogue; the next Initialize builds a new one.
    void ResetData();

    /// The first song whose SongID equals `songID`; none when there is none.
    static std::shared_ptr<const SongData> GetSongData(std::string_view songID);
    /// The first song whose SongID is the current song's.
    static std::shared_ptr<const SongData> GetSongData();
    /// Length in seconds of the current song's clip; 0 without a current song or clip.
    static float GetMaxTimeOfCurrentSong();
    /// A random song whose SongID does not contain the current song's id; none when no song
    /// qualifies (a song without an id never does).
    static std::shared_ptr<const SongData> GetNextSong();
    /// The season whose colours belong to a mode.
    static SeasonID GetSeasonID(SongMode mode);

    /// The folder every chart is read from.
    static constexpr std::string_view kChartFolder = "Gameplay Data";

private:
    std::optional<SongList> songDatas_ = SongList{};
};

}  // namespace ZorvatGameplay
