/*
 * Writes what a run does as JSON, in two ways. StartEventLog opens a file and hangs two observers
 * on the game, one for bus events and one for screens shown or hidden; their callbacks build a
 * line in a buffer shared through Log() and append it to the file until StopEventLog unhooks them.
 * RunStateJson builds one document on request from the scene's present objects. Both rest on the
 * same small Append functions, which add to the end of a string.
 */
#include "app/run_watch.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/event_system_helper.h"
#include "game/player/player.h"
#include "game/run/note_controller_gameplay.h"
#include "game/ui/ui_base.h"

namespace zorvat {

using ZorvatGameplay::EventPayload;
using ZorvatGameplay::EventValue;
using ZorvatGameplay::NoteBaseGameplay;
using ZorvatGameplay::NoteControllerGameplay;

namespace {

void AppendNumber(std::string& out, double v) {
    // JSON has no NaN or infinity, so these become null.
    if (!std::isfinite(v)) {
        out += "null";
        return;
    }
    char buffer[32];
    // Seven significant digits: 0.1f, which widens to about 0.1000000015, prints as 0.1. Negative
    // zero equals zero and takes the 0.0 branch.
    std::snprintf(buffer, sizeof buffer, "%.7g", v == 0 ? 0.0 : v);  // no "-0"
    out += buffer;
}

void AppendString(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
            out += buffer;
        } else {
            out += c;
        }
    }
    out += '"';
}

void AppendBool(std::string& out, bool v) {
    out += v ? "true" : "false";
}

std::string_view ObjectName(const engine::Object* object) {
    if (const auto* o = dynamic_cast<const engine::GameObject*>(object)) return o->Name();
    // A component with no game object gets the empty name, as does an object of some other kind.
    if (const auto* c = dynamic_cast<const engine::Component*>(object); c && c->GetGameObject())
        return c->Name();
    return {};
}

void AppendValue(std::string& out, const EventValue& value) {
    switch (value.GetKind()) {
        case EventValue::Kind::None:
            out += "null";
            break;
        case EventValue::Kind::Int:
            out += std::to_string(value.As<int>());
            break;
        case EventValue::Kind::Float:
            AppendNumber(out, value.As<float>());
            break;
        case EventValue::Kind::Bool:
            AppendBool(out, value.As<bool>());
            break;
        case EventValue::Kind::Enum:
            // An enum value without a known name is written as its number, so a reader must expect
            // either a string or a number.
            if (const std::string_view name = value.EnumName(); !name.empty())
                AppendString(out, name);
            else
                out += std::to_string(value.EnumValue());
            break;
        case EventValue::Kind::Object:
            // A null pointer gives null, while an object without a name gives an empty string.
            if (const engine::Object* object = value.As<engine::Object*>())
                AppendString(out, ObjectName(object));
            else
                out += "null";
            break;
    }
}

struct EventLog {
    std::FILE* file = nullptr;
    engine::Ref<NoteControllerGameplay> controller;
    std::string line;
    int writeError = 0;  // errno of the first failed write
};

EventLog& Log() {  // the one log of the process
    static EventLog log;
    return log;
}

// `{"frame":F,"song":T`: the song of the run that is loaded; a run entered from the menus is
// found when its first line is written.
void AppendFrameAndSong(std::string& line) {
    EventLog& log = Log();
    // Looked up again once the held run is gone, so one log can follow several runs. While none is
    // loaded the search repeats for each line and the song time is written as 0.
    if (!log.controller) log.controller = engine::SceneManager::FindObjectOfType<NoteControllerGameplay>();
    // The object is left open: the callers add their own fields and the closing brace.
    line += "{\"frame\":" + std::to_string(engine::Time::frameCount()) + ",\"song\":";
    const NoteControllerGameplay* controller = log.controller.Get();
    AppendNumber(line, controller ? controller->SongTime() : 0.0);
}

void Write(const std::string& line) {
    EventLog& log = Log();
    // Logging goes on after a failed write and the first errno is kept. Since stdio buffers, a
    // full disk may show only when StopEventLog closes the file.
    if (std::fwrite(line.data(), 1, line.size(), log.file) != line.size() && !log.writeError)
        log.writeError = errno;
}

void OnScreen(const UISystem::UIBase& screen, bool shown) {
    EventLog& log = Log();
    if (!log.file) return;
    std::string& line = log.line;
    line.clear();
    AppendFrameAndSong(line);
    line += ",\"screen\":";
    AppendString(line, screen.UIID);
    line += shown ? ",\"shown\":true}\n" : ",\"shown\":false}\n";
    Write(line);
}

void OnEvent(std::string_view name, const EventPayload& payload) {
    EventLog& log = Log();
    if (!log.file) return;
    std::string& line = log.line;
    line.clear();
    AppendFrameAndSong(line);
    line += ",\"event\":";
    AppendString(line, name);
    line += ",\"payload\":[";
    // An emit with the int 3 and the bool true ends as "payload":[3,true].
    for (std::size_t i = 0; i < payload.Count(); ++i) {
        if (i) line += ',';
        AppendValue(line, payload.Item(i));
    }
    line += "]}\n";
    Write(line);
}

std::size_t ChartIndex(const NoteControllerGameplay& controller, const NoteBaseGameplay& note) {
    const auto& records = controller.SongData()->NoteDatas();
    // Records are matched by address, not by content, so two equal notes keep different indices. A
    // note whose record is not in the list gets the list's size, such as 10 for records 0 to 9.
    for (std::size_t i = 0; i < records.size(); ++i)
        if (records[i].get() == note.NoteData) return i;
    return records.size();
}

bool HarmfulColliderOn(const engine::GameObject& part) {
    if (!part.CompareTag("Trap")) return false;
    std::vector<engine::Collider2D*> colliders;
    part.GetComponents(colliders);
    // One active collider is enough; the tag alone, with the colliders switched off, does not
    // count as harmful.
    for (const engine::Collider2D* c : colliders)
        if (c->IsActiveAndEnabled()) return true;
    return false;
}

void AppendPart(std::string& out, const engine::SpriteRenderer& sprite) {
    const engine::GameObject& part = *sprite.GetGameObject();
    const engine::Transform& t = *part.GetTransform();
    const engine::Vector3 p = t.Position(), s = t.LossyScale();
    const engine::Color c = sprite.GetColor();
    out += "{\"name\":";
    AppendString(out, part.Name());
    out += ",\"position\":[";
    AppendNumber(out, p.x);
    out += ',';
    AppendNumber(out, p.y);
    out += "],\"rotation\":";
    AppendNumber(out, t.Rotation());
    out += ",\"scale\":[";
    AppendNumber(out, s.x);
    out += ',';
    AppendNumber(out, s.y);
    out += "],\"color\":[";
    const float channels[] = {c.r, c.g, c.b, c.a};
    for (int k = 0; k < 4; ++k) {
        if (k) out += ',';
        AppendNumber(out, channels[k]);
    }
    out += "],\"shown\":";
    // Transparency does not enter into this: a sprite with alpha 0 can still report shown as true,
    // and the colour has to be read beside it.
    AppendBool(out, sprite.Enabled() && part.ActiveInHierarchy());
    out += ",\"harmful\":";
    AppendBool(out, HarmfulColliderOn(part));
    out += '}';
}

void AppendVector(std::string& out, engine::Vector2 v) {
    out += '[';
    AppendNumber(out, v.x);
    out += ',';
    AppendNumber(out, v.y);
    out += ']';
}

const char* StateName(const ZorvatGameplay::Player& p, const ZorvatGameplay::PlayerState* state) {
    if (!state) return nullptr;
    // States are told apart by address against the player's own state objects; one that matches
    // none gives nullptr, which the avatar writes as null.
    if (state == p.IdleState()) return "Idle";
    if (state == p.MovementState()) return "Movement";
    if (state == p.DashState()) return "Dash";
    if (state == p.HurtState()) return "Hurt";
    if (state == p.ImmortalState()) return "Immortal";
    if (state == p.DieState()) return "Die";
    return nullptr;
}

// The avatar as the run left it: where it is and goes, its states and its counters.
void AppendAvatar(std::string& out) {
    auto* player = engine::SceneManager::FindObjectOfType<ZorvatGameplay::Player>();
    out += ",\"avatar\":";
    if (!player) {
        out += "null";
        return;
    }
    const engine::Vector3 p = player->GetTransform()->Position();
    out += "{\"position\":";
    AppendVector(out, {p.x, p.y});
    out += ",\"velocity\":";
    // Without a body the velocity is written as zero, not null.
    AppendVector(out, player->Rigidbody ? player->Rigidbody->Velocity() : engine::Vector2{});
    for (const auto& [key, state] : {std::pair{"state", player->StateMachine().CurrentState},
                                     std::pair{"second", player->StateMachine().SecondState}}) {
        out += ",\"";
        out += key;
        out += "\":";
        if (const char* name = StateName(*player, state))
            AppendString(out, name);
        else
            out += "null";
    }
    out += ",\"heal\":" + std::to_string(player->Heal) +
           ",\"reviveCount\":" + std::to_string(player->ReviveCount) +
           ",\"reviveADSCount\":" + std::to_string(player->ReviveADSCount) + ",\"hurting\":";
    AppendBool(out, player->Hurting);
    out += ",\"immortal\":";
    AppendBool(out, player->Immortal);
    out += ",\"firstMove\":";
    AppendBool(out, player->FirstMove);
    out += '}';
}

}  // namespace

bool StartEventLog(const std::string& path) {
    // A log that is still open is closed first, which also clears its error for the new one. The
    // observers are set only once the file is open; "wb" empties an existing file.
    StopEventLog();
    EventLog& log = Log();
    log.file = std::fopen(path.c_str(), "wb");
    if (!log.file) return false;
    ZorvatGameplay::EventSystemHelper::SetEmitObserver(&OnEvent);
    UISystem::UIBase::SetShowObserver(&OnScreen);
    return true;
}

void SetEventLogClock(NoteControllerGameplay* controller) {
    Log().controller = controller;
}

std::string StopEventLog() {
    EventLog& log = Log();
    // Unhooked before the file closes, so that no callback writes to a closed file. With no log
    // open this answers an empty string.
    ZorvatGameplay::EventSystemHelper::SetEmitObserver(nullptr);
    UISystem::UIBase::SetShowObserver(nullptr);
    if (log.file && std::fclose(log.file) != 0 && !log.writeError) log.writeError = errno;
    log.file = nullptr;
    const int error = std::exchange(log.writeError, 0);
    return error ? std::strerror(error) : "";
}

std::string RunStateJson(const NoteControllerGameplay* controller) {
    // A run entered from the menus is the one loaded at exit.
    if (!controller) controller = engine::SceneManager::FindObjectOfType<NoteControllerGameplay>();
    std::string out = "{\"frame\":" + std::to_string(engine::Time::frameCount()) + ",\"song\":";
    AppendNumber(out, controller ? controller->SongTime() : 0.0);
    out += ",\"songId\":";
    const auto* song = controller ? controller->SongData().get() : nullptr;
    if (song && song->SongID()) {
        AppendString(out, *song->SongID());
    } else {
        out += "null";
    }
    AppendAvatar(out);
    out += ",\"notes\":[";
    bool first = true;
    if (controller && controller->SongData()) {
        std::vector<engine::SpriteRenderer*> sprites;
        for (const auto& ref : controller->GameplayNotes()) {
            const NoteBaseGameplay* note = ref.Get();
            // Hazards already destroyed leave an empty reference and are skipped; hence the first
            // flag, as an index could not tell whether a comma is due.
            if (!note) continue;
            out += first ? "\n" : ",\n";
            first = false;
            out += "{\"index\":" + std::to_string(ChartIndex(*controller, *note)) + ",\"kind\":";
            AppendString(out, ZorvatGameplay::NoteIDName(note->NoteData->NoteID));
            out += ",\"state\":";
            AppendString(out, ZorvatGameplay::NoteStateName(note->NoteState));
            out += ",\"parts\":[";
            // The vector is reused from note to note, so the last one's sprites are cleared first.
            sprites.clear();
            note->GetGameObject()->GetComponentsInChildren(sprites, true);
            for (std::size_t i = 0; i < sprites.size(); ++i) {
                if (i) out += ',';
                AppendPart(out, *sprites[i]);
            }
            out += "]}";
        }
    }
    out += "\n]}\n";
    return out;
}

}  // namespace zorvat
