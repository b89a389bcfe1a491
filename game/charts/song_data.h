#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/charts/note_base_data.h"
#include "game/charts/note_data_list.h"
#include "game/charts/song_mode.h"
#include "game/prefs/player_pref.h"

namespace engine {
class AudioClip;
class JsonValue;
}  // namespace engine

namespace ZorvatGameplay {

struct SongInfos;

/// One song, built from one chart: its details, its hazard records in chart order and its
/// best-score record. Read by everyone, written only by itself.
class SongData {
public:
    /// Builds a song from a chart text. A text that is not JSON is logged as an error naming
    /// `source` and where parsing failed, and gives an empty song whose Parsed() is false.
    explicit SongData(std::string_view data, std::string_view source = "chart");
    /// Builds a song from an already parsed chart.
    explicit SongData(const engine::JsonValue& chart);

    /// What the song reads from "Song Infos" alone, with its best-score record and no hazard
    /// records; ReadRecords gives those one at a time.
    static SongData InfosOnly(const engine::JsonValue& chart);
    /// Builds the hazard records of a chart in chart order, as the song does, and hands each to
    /// `take`.
    static void ReadRecords(const engine::JsonValue& chart,
                            const std::function<void(std::unique_ptr<NoteBaseData>)>& take);

    /// Replaces the hazard records from a chart text; makes the best-score record only if it
    /// is missing. A text that is not JSON is logged and leaves the song as it was.
    void CheckData(std::string_view data, std::string_view source = "chart");
    void CheckData(const engine::JsonValue& chart);

    /// False when the chart text was not JSON.
    bool Parsed() const { return parsed_; }

    /// The audio clip "Gameplay Data/" + SongID; none when no such clip exists.
    const std::shared_ptr<engine::AudioClip>& SongClip() const { return songClip_; }
    const std::optional<std::string>& SongID() const { return songID_; }
    const std::optional<std::string>& SongName() const { return songName_; }
    const std::optional<std::string>& AuthorName() const { return authorName_; }
    float SongBpm() const { return songBpm_; }
    ZorvatGameplay::SongMode SongMode() const { return songMode_; }
    const std::optional<std::string>& About() const { return about_; }
    const NoteDataList& NoteDatas() const { return *noteDatas_; }
    /// The current record list, kept alive for as long as the caller holds it.
    std::shared_ptr<const NoteDataList> SharedNoteDatas() const { return noteDatas_; }
    /// The best score, under "Best - " + SongID, default 0, stored plain.
    PlayerPref<int>* BestScore() const { return bestScore_.get(); }

private:
    SongData() = default;
    void Apply(SongInfos& infos);
    void Read(const engine::JsonValue& chart, bool withRecords = true);
    void ReadNotes(const engine::JsonValue& chart);
    void MakeBestScore();

    std::shared_ptr<engine::AudioClip> songClip_;
    std::optional<std::string> songID_;
    std::optional<std::string> songName_;
    std::optional<std::string> authorName_;
    float songBpm_ = 0;
    ZorvatGameplay::SongMode songMode_{};
    std::optional<std::string> about_;
    std::shared_ptr<NoteDataList> noteDatas_ = std::make_shared<NoteDataList>();
    std::unique_ptr<PlayerPref<int>> bestScore_;
    bool parsed_ = true;
};

}  // namespace ZorvatGameplay
