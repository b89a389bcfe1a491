#include "game/charts/note_id_templates.h"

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
        asset->IDAndTemplates.push_back(
            {static_cast<NoteID>(entry.GetInt("ID")), entry.GetString("Template").value_or(std::string())});
    }
    return asset;
}

std::unique_ptr<NoteBaseData> NoteIDTemplates::CreateNoteData(NoteID noteID) {
    switch (noteID) {
        case NoteID::None:
            return nullptr;
        case NoteID::Arrow:
            return std::make_unique<NoteArrowData>();
        case NoteID::ArrowLine:
            return std::make_unique<NoteArrowLineData>();
        case NoteID::Circle:
            return std::make_unique<NoteCircleData>();
        case NoteID::Dot:
            return std::make_unique<NoteDotData>();
        case NoteID::DotLine:
            return std::make_unique<NoteDotLineData>();
        case NoteID::DoubleSquare:
            return std::make_unique<NoteDoubleSquareData>();
        case NoteID::Explosion:
            return std::make_unique<NoteExplosionData>();
        case NoteID::Image:
            return std::make_unique<NoteImageData>();
        case NoteID::Lazer:
            return std::make_unique<NoteLazerData>();
        case NoteID::LineRounded:
            return std::make_unique<NoteLineRoundedData>();
        case NoteID::LineSquare:
            return std::make_unique<NoteLineSquareData>();
        case NoteID::RainSquare:
            return std::make_unique<NoteRainSquareData>();
        case NoteID::SquareFall:
            return std::make_unique<NoteSquareFallData>();
        case NoteID::Square:
            return std::make_unique<NoteSquareData>();
        case NoteID::SquareLine:
            return std::make_unique<NoteSquareLineData>();
        case NoteID::Triangle:
            return std::make_unique<NoteTriangleData>();
        case NoteID::TriangleLine:
            return std::make_unique<NoteTriangleLineData>();
        case NoteID::WaveLine:
            return std::make_unique<NoteWaveLineData>();
        case NoteID::CircleBullet:
            return std::make_unique<NoteCircleBulletData>();
        case NoteID::Save:
            return std::make_unique<NoteSaveData>(0.0f);
        case NoteID::ShakeScreen:
            return std::make_unique<NoteShakeScreenData>(0.0f);
        case NoteID::Vibrate:
            return std::make_unique<NoteVibrateData>();
        case NoteID::Squid:
            return std::make_unique<NoteSquidData>();
        case NoteID::CircleBorder:
            return std::make_unique<NoteCircleBorderData>();
    }
    return nullptr;  // any other number names no kind
}

engine::GameObject* NoteIDTemplates::GetTemplate(NoteID noteID) {
    NoteIDTemplates* table = Instance();
    if (!table) return nullptr;
    for (const IDAndTemplate& entry : table->IDAndTemplates) {
        if (entry.ID == noteID) return engine::ResourceStore::LoadTemplate(entry.Template);
    }
    return nullptr;
}

}  // namespace ZorvatGameplay
