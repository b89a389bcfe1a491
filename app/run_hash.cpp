/*
 * Boils the state of a run down to one 64-bit FNV-1a number, so that a replay can tell whether it
 * still follows the recording. RunStateHash() feeds the song time, player, score and hazards to a
 * Hasher in a fixed order. That order and the set of values are part of the replay format:
 * changing either makes the hashes in existing replays fail. HashBytes() does the same for plain
 * bytes.
 */
#include "app/run_hash.h"

#include <bit>
#include <cstring>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/player/player.h"
#include "game/run/note_controller_gameplay.h"
#include "game/run/score_controller.h"

namespace zorvat {

namespace {

class Hasher {
public:
    // Takes the bytes from the lowest up by shifting, so the result does not depend on the
    // machine's byte order.
    void Add(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            hash ^= (v >> (8 * i)) & 0xff;
            hash *= 1099511628211ull;
        }
    }
    // Hashes the exact bits, without tolerance: a difference in the last bit counts, and so does 0
    // against -0.
    void Add(float v) { Add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(v))); }
    void Add(bool v) { Add(static_cast<std::uint64_t>(v)); }
    void Add(int v) { Add(static_cast<std::uint64_t>(static_cast<std::int64_t>(v))); }
    void Add(engine::Vector3 v) {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }
    // Every shown part of a hazard and where it is drawn. Parts not shown count for nothing: a
    // pooled hazard keeps the spare elements an earlier, larger record made it grow.
    void AddTree(const engine::GameObject& o) {
        const bool shown = o.ActiveInHierarchy();
        Add(shown);
        if (!shown) return;
        const engine::Transform& t = *o.GetTransform();
        Add(t.Position());
        Add(t.Rotation());
        // Hidden children add nothing, not even a flag, so their number has no effect; the order
        // of the shown ones does.
        for (int i = 0; i < o.ChildCount(); ++i)
            if (o.GetChild(i)->ActiveInHierarchy()) AddTree(*o.GetChild(i));
    }
    std::uint64_t hash = 14695981039346656037ull;
};

}  // namespace

std::uint64_t HashBytes(std::string_view bytes, std::uint64_t hash) {
    for (const char c : bytes) {
        // Without the cast, a byte above 127 could be sign-extended and change the upper bits too.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

std::uint64_t RunStateHash(const ZorvatGameplay::NoteControllerGameplay* controller) {
    using namespace ZorvatGameplay;
    if (!controller) return 0;
    Hasher h;
    h.Add(controller->SongTime());
    if (auto* player = engine::SceneManager::FindObjectOfType<Player>()) {
        h.Add(player->GetTransform()->Position());
        if (const engine::Rigidbody2D* body = player->Rigidbody.Get()) {
            h.Add(body->Velocity().x);
            h.Add(body->Velocity().y);
        }
        const PlayerState* state = player->StateMachine().CurrentState;
        const PlayerState* states[] = {player->IdleState(), player->MovementState(), player->DashState(),
                                       player->HurtState(), player->ImmortalState(), player->DieState()};
        // The state goes in as its index in the list, since pointers differ from one process to
        // the next; -1 means none of the six.
        int which = -1;
        for (int i = 0; i < 6; ++i)
            if (state && state == states[i]) which = i;
        h.Add(which);
        h.Add(player->Heal);
        h.Add(player->ReviveCount);
        h.Add(player->ReviveADSCount);
        h.Add(player->Hurting);
        h.Add(player->Immortal);
        h.Add(player->FirstMove);
    }
    if (auto* score = engine::SceneManager::FindObjectOfType<ScoreController>()) {
        h.Add(score->CountHit);
        h.Add(score->CountRevive);
        h.Add(score->CountCheckPoint);
    }
    h.Add(static_cast<std::uint64_t>(controller->GameplayNotes().size()));
    for (const auto& ref : controller->GameplayNotes()) {
        const NoteBaseGameplay* note = ref.Get();
        if (!note) {
            // Marks the place of a hazard that is gone, so that losing one differs from losing its
            // neighbour.
            h.Add(-1);
            continue;
        }
        h.Add(static_cast<int>(note->NoteState));
        h.Add(note->MainTween.Elapsed());
        h.AddTree(*note->GetGameObject());
    }
    return h.hash;
}

}  // namespace zorvat
