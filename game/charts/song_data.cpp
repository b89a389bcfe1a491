#include "game/charts/song_data.h"

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/json/json.h"
#include "game/charts/note_field_table.h"
#include "game/charts/note_id_templates.h"

namespace ZorvatGameplay {

namespace {

constexpr std::string_view kClipFolder = "Gameplay Data";

// One document per thread, so that reading many charts reuses its buffers.
engine::JsonDocument& Scratch() {
    thread_local engine::JsonDocument document;
    return document;
}

void LogNotJson(std::string_view source, const engine::JsonDocument& document) {
    engine::Log::Error("Chart " + std::string(source) + " is not valid JSON at " + document.Error());
}

}  // namespace

SongData::SongData(std::string_view data, std::string_view source) {
    engine::JsonDocument& document = Scratch();
    if (!document.Parse(data)) {
        LogNotJson(source, document);
        parsed_ = false;
        return;
    }
    Read(document.Root());
}

SongData::SongData(const engine::JsonValue& chart) {
    Read(chart);
}

SongData SongData::InfosOnly(const engine::JsonValue& chart) {
    SongData song;
    song.Read(chart, false);
    return song;
}

void SongData::Read(const engine::JsonValue& chart, bool withRecords) {
    engine::JsonValue infos = chart["Song Infos"];
    songID_ = infos.GetString("SongClip");
    songClip_ = songID_ ? engine::AudioClip::Load(std::string(kClipFolder) + "/" + *songID_) : nullptr;
    songName_ = infos.GetString("SongName");
    authorName_ = infos.GetString("AuthorName");
    songBpm_ = infos.GetFloat("Bpm");
    songMode_ = static_cast<ZorvatGameplay::SongMode>(infos.GetInt("Mode"));
    about_ = infos.GetString("About");
    if (withRecords) ReadNotes(chart);
    bestScore_.reset();
    MakeBestScore();
}

void SongData::ReadRecords(const engine::JsonValue& chart,
                           const std::function<void(std::unique_ptr<NoteBaseData>)>& take) {
    for (engine::JsonValue element : chart["Notes"].Elements()) {
        const auto id = static_cast<NoteID>(element.GetInt("NoteID"));
        const NoteFieldTable* table = NoteFieldTable::ForKind(id);
        if (!table) continue;
        std::unique_ptr<NoteBaseData> record = NoteIDTemplates::CreateNoteData(id);
        table->Read(element, *record, true);
        take(std::move(record));
    }
}

void SongData::ReadNotes(const engine::JsonValue& chart) {
    auto list = std::make_shared<NoteDataList>();
    list->reserve(chart["Notes"].Size());
    ReadRecords(chart, [&](std::unique_ptr<NoteBaseData> record) { list->push_back(std::move(record)); });
    noteDatas_ = std::move(list);
}

void SongData::MakeBestScore() {
    if (bestScore_) return;
    // A song without an identifier still gets its record, under "Best - ", like any other.
    bestScore_ = std::make_unique<PlayerPref<int>>("Best - " + songID_.value_or(std::string()), 0, false);
}

void SongData::CheckData(std::string_view data, std::string_view source) {
    engine::JsonDocument& document = Scratch();
    if (!document.Parse(data)) {
        LogNotJson(source, document);
        return;
    }
    CheckData(document.Root());
}

void SongData::CheckData(const engine::JsonValue& chart) {
    ReadNotes(chart);
    MakeBestScore();
}

}  // namespace ZorvatGameplay
