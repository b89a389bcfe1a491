/*
 * Turns chart text into a song: details from "Song Infos", hazard records from "Notes" and a best
 * score stored under the song's identifier. Text is first tried in a single streaming pass; if
 * that fails, the whole text is parsed into a document and read from there, and only when both
 * fail is it reported as bad JSON. Record lists are filled apart and swapped in whole, so a failed
 * read leaves the song's current list alone.
 */
#include "game/charts/song_data.h"

#include <cstddef>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/json/json.h"
#include "engine/json/json_stream.h"
#include "game/charts/note_field_table.h"
#include "game/charts/note_id_templates.h"

namespace ZorvatGameplay {

namespace {

constexpr std::string_view kClipFolder = "Gameplay Data";

// One document and one stream per thread, so that reading many charts reuses their buffers.
engine::JsonDocument& Scratch() {
    // Every chart read on this thread parses into this one document, so values taken from it have
    // to be used up before the next Parse.
    thread_local engine::JsonDocument document;
    return document;
}
engine::JsonStream& Stream() {
    thread_local engine::JsonStream stream;
    return stream;
}

void LogNotJson(std::string_view source, const engine::JsonDocument& document) {
    engine::Log::Error("Chart " + std::string(source) + " is not valid JSON at " + document.Error());
}

}  // namespace

// The keys of "Song Infos".
struct SongInfos {
    std::optional<std::string> SongClip, SongName, AuthorName, About;
    float Bpm = 0;
    std::int32_t Mode = 0;

    // Each kind must match the type of the member at its offset, because fields are filled by
    // offset and the compiler cannot check the pairing.
    static const engine::JsonRecordLayout& Layout() {
        static const engine::JsonRecordLayout layout = [] {
            using Kind = engine::JsonField::Kind;
            engine::JsonRecordLayout l;
            l.Add("SongClip", Kind::Text, offsetof(SongInfos, SongClip));
            l.Add("SongName", Kind::Text, offsetof(SongInfos, SongName));
            l.Add("AuthorName", Kind::Text, offsetof(SongInfos, AuthorName));
            l.Add("Bpm", Kind::Float, offsetof(SongInfos, Bpm));
            l.Add("Mode", Kind::Int32, offsetof(SongInfos, Mode));
            l.Add("About", Kind::Text, offsetof(SongInfos, About));
            return l;
        }();
        return layout;
    }
};

namespace {

// The first "Song Infos" (unless `infos` is none) and the records of the first "Notes" of a
// chart, read in one pass; false when the pass cannot read the text, which the document
// reader then decides on.
bool ReadInOnePass(std::string_view data, SongInfos* infos, NoteDataList& records) {
    // These flags make the first of two equal keys win; a later "Notes" adds no records.
    bool seenInfos = false, seenNotes = false;
    // Returns the outputs and flags to their starting state, so a pass begun again does not keep
    // records from the attempt before it.
    auto restart = [&] {
        seenInfos = seenNotes = false;
        if (infos) *infos = SongInfos();
        records.clear();
    };
    auto member = [&](std::string_view key, engine::JsonStream::Value& value) {
        if (key == "Song Infos" && !seenInfos) {
            seenInfos = true;
            if (infos) value.ReadFields(SongInfos::Layout(), infos);
        } else if (key == "Notes" && !seenNotes) {
            seenNotes = true;
            value.Elements([&](engine::JsonStream::Value& element) {
                element.ReadChosen("NoteID", [&](std::int32_t kind) {
                    const auto id = static_cast<NoteID>(kind);
                    const NoteFieldTable* table = NoteFieldTable::ForKind(id);
                    // An unknown kind gets an empty choice before any record is created, matching
                    // the document path, which skips such elements too.
                    if (!table) return engine::JsonStream::Value::Choice{};
                    return table->Chosen(*NoteIDTemplates::CreateNoteData(id, records));
                });
            });
        }
    };
    return Stream().ReadObject(data, member, restart);
}

}  // namespace

// Details are gathered in a local and applied only once a read succeeds. When the text is not
// JSON, the members keep their defaults: the record list is empty and BestScore() is null.
SongData::SongData(std::string_view data, std::string_view source) {
    SongInfos infos;
    auto records = std::make_shared<NoteDataList>();
    if (ReadInOnePass(data, &infos, *records)) {
        // Has to come before MakeBestScore, which builds its key from the identifier set here.
        Apply(infos);
        noteDatas_ = std::move(records);
        MakeBestScore();
        return;
    }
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
    SongInfos infos;
    chart["Song Infos"].ReadFields(SongInfos::Layout(), &infos);
    Apply(infos);
    if (withRecords) ReadNotes(chart);
    // MakeBestScore keeps an existing record, so the old one is dropped first to get one under the
    // identifier just read.
    bestScore_.reset();
    MakeBestScore();
}

void SongData::Apply(SongInfos& infos) {
    songID_ = std::move(infos.SongClip);
    // Tests songID_ and not infos.SongClip, which the line above has moved from. An identifier
    // "tune" loads "Gameplay Data/tune".
    songClip_ = songID_ ? engine::AudioClip::Load(std::string(kClipFolder) + "/" + *songID_) : nullptr;
    songName_ = std::move(infos.SongName);
    authorName_ = std::move(infos.AuthorName);
    songBpm_ = infos.Bpm;
    // The number is cast without a range check, so songMode_ may hold a value that is no
    // enumerator, such as 0 for a chart without a mode.
    songMode_ = static_cast<ZorvatGameplay::SongMode>(infos.Mode);
    about_ = std::move(infos.About);
}

void SongData::ReadRecords(const engine::JsonValue& chart,
                           const std::function<void(std::unique_ptr<NoteBaseData>)>& take) {
    for (engine::JsonValue element : chart["Notes"].Elements()) {
        const auto id = static_cast<NoteID>(element.GetInt("NoteID"));
        const NoteFieldTable* table = NoteFieldTable::ForKind(id);
        if (!table) continue;
        std::unique_ptr<NoteBaseData> record = NoteIDTemplates::CreateNoteData(id);
        table->Read(element, *record, true);
        // The record is handed over only after its fields are read, and `take` owns it from then
        // on.
        take(std::move(record));
    }
}

void SongData::ReadNotes(const engine::JsonValue& chart) {
    auto list = std::make_shared<NoteDataList>();
    list->reserve(chart["Notes"].Size());
    ReadRecords(chart, [&](std::unique_ptr<NoteBaseData> record) { list->push_back(std::move(record)); });
    // Replaces the pointer and leaves the old list untouched, so a holder of SharedNoteDatas()
    // goes on with the records it started with.
    noteDatas_ = std::move(list);
}

void SongData::MakeBestScore() {
    if (bestScore_) return;
    // A song without an identifier still gets its record, under "Best - ", like any other.
    bestScore_ = std::make_unique<PlayerPref<int>>("Best - " + songID_.value_or(std::string()), 0, false);
}

void SongData::CheckData(std::string_view data, std::string_view source) {
    auto records = std::make_shared<NoteDataList>();
    // Passing no infos keeps the song's name, tempo, mode and identifier as they were.
    if (ReadInOnePass(data, nullptr, *records)) {
        noteDatas_ = std::move(records);
        MakeBestScore();
        return;
    }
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
