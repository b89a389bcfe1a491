/*
 * Makes empty chart records by kind and finds the hazard template of a kind. Both CreateNoteData
 * overloads go through ForClassOf, which turns a run-time number into a record class, and
 * NewRecord, which builds that class on the heap or in a list's block. GetTemplate instead
 * searches the IDAndTemplates entries, which ReadAsset fills, so a kind can have a record class
 * without having a template.
 */
#include "game/charts/note_id_templates.h"

#include <new>
#include <type_traits>

#include "engine/json/json.h"
#include "engine/store/resource_store.h"
#include "game/charts/note_area_data.h"
#include "game/charts/note_effect_data.h"
#include "game/charts/note_emitter_data.h"
#include "game/charts/note_line_data.h"
#include "game/charts/note_shape_data.h"

namespace ZorvatGameplay {

std::unique_ptr<NoteIDTemplates> NoteIDTemplates::ReadAsset(const engine::JsonValue& root) {
    auto asset = std::make_unique<NoteIDTemplates>();
    for (engine::JsonValue entry : root["IDAndTemplates"].Elements()) {
        // The ID is cast without a range check, so a number that names no kind still becomes an
        // entry; an entry without a template string gets an empty path.
        asset->IDAndTemplates.push_back(
            {static_cast<NoteID>(entry.GetInt("ID")), entry.GetString("Template").value_or(std::string())});
    }
    return asset;
}

namespace {

// Calls `make.template operator()<T>()` for the record class T of `noteID`; none for 0 and for a
// number that names no kind.
template <class Make>
NoteBaseData* ForClassOf(NoteID noteID, Make&& make) {
    // Each kind from 1 to 24 has its own case, which the field tables rely on when they make one
    // record per kind. With no default label, a compiler can warn when a new enumerator lacks a
    // case.
    switch (noteID) {
        case NoteID::None:
            return nullptr;
        case NoteID::Arrow:
            return make.template operator()<NoteArrowData>();
        case NoteID::ArrowLine:
            return make.template operator()<NoteArrowLineData>();
        case NoteID::Circle:
            return make.template operator()<NoteCircleData>();
        case NoteID::Dot:
            return make.template operator()<NoteDotData>();
        case NoteID::DotLine:
            return make.template operator()<NoteDotLineData>();
        case NoteID::DoubleSquare:
            return make.template operator()<NoteDoubleSquareData>();
        case NoteID::Explosion:
            return make.template operator()<NoteExplosionData>();
        case NoteID::Image:
            return make.template operator()<NoteImageData>();
        case NoteID::Lazer:
            return make.template operator()<NoteLazerData>();
        case NoteID::LineRounded:
            return make.template operator()<NoteLineRoundedData>();
        case NoteID::LineSquare:
            return make.template operator()<NoteLineSquareData>();
        case NoteID::RainSquare:
            return make.template operator()<NoteRainSquareData>();
        case NoteID::SquareFall:
            return make.template operator()<NoteSquareFallData>();
        case NoteID::Square:
            return make.template operator()<NoteSquareData>();
        case NoteID::SquareLine:
            return make.template operator()<NoteSquareLineData>();
        case NoteID::Triangle:
            return make.template operator()<NoteTriangleData>();
        case NoteID::TriangleLine:
            return make.template operator()<NoteTriangleLineData>();
        case NoteID::WaveLine:
            return make.template operator()<NoteWaveLineData>();
        case NoteID::CircleBullet:
            return make.template operator()<NoteCircleBulletData>();
        case NoteID::Save:
            return make.template operator()<NoteSaveData>();
        case NoteID::ShakeScreen:
            return make.template operator()<NoteShakeScreenData>();
        case NoteID::Vibrate:
            return make.template operator()<NoteVibrateData>();
        case NoteID::Squid:
            return make.template operator()<NoteSquidData>();
        case NoteID::CircleBorder:
            return make.template operator()<NoteCircleBorderData>();
    }
    return nullptr;  // any other number names no kind
}

// A new record of class T at `place`, or on the heap without one; checkpoints and shakes are
// made for time 0.
template <class T>
NoteBaseData* NewRecord(void* place) {
    // These two classes have no default constructor, only one that takes a timestamp, so T() would
    // not compile for them; if constexpr drops the branch that does not fit T.
    if constexpr (std::is_same_v<T, NoteSaveData> || std::is_same_v<T, NoteShakeScreenData>)
        return place ? new (place) T(0.0f) : new T(0.0f);
    else
        return place ? new (place) T() : new T();
}

}  // namespace

// The default deleter frees the record through NoteBaseData, which its virtual destructor allows.
// A number such as 25 matches no case and gives an empty pointer.
std::unique_ptr<NoteBaseData> NoteIDTemplates::CreateNoteData(NoteID noteID) {
    return std::unique_ptr<NoteBaseData>(
        ForClassOf(noteID, []<class T>() -> NoteBaseData* { return NewRecord<T>(nullptr); }));
}

NoteBaseData* NoteIDTemplates::CreateNoteData(NoteID noteID, NoteDataList& into) {
    return ForClassOf(noteID, [&into]<class T>() -> NoteBaseData* {
        NoteBaseData* record = NewRecord<T>(into.Allocate(sizeof(T), alignof(T)));
        // The list owns the record, and its deleter only runs the destructor, since the memory
        // belongs to the block. The returned pointer is borrowed: it stays valid while the list
        // grows, because only the owning pointers move, and ends with clear() or the list itself.
        into.push_back(NoteDataPtr(record, NoteDataDeleter(true)));
        return record;
    });
}

engine::GameObject* NoteIDTemplates::GetTemplate(NoteID noteID) {
    NoteIDTemplates* table = Instance();
    if (!table) return nullptr;
    for (const IDAndTemplate& entry : table->IDAndTemplates) {
        // The first match ends the search even if its template does not load, so a later entry for
        // the same kind is not tried.
        if (entry.ID == noteID) return engine::ResourceStore::LoadTemplate(entry.Template);
    }
    return nullptr;
}

}  // namespace ZorvatGameplay
