#pragma once

// A hazard of any kind on its real template, prepared as the controller prepares it, and what
// its drawn parts show: for the seek property (sought to T equals played forward to T and played
// backwards to T) and for the harm of each part.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../run/run_fixture.h"
#include "content/content_registry.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/charts/note_id_templates.h"
#include "game/run/gameplay_color.h"
#include "game/run/note_base_gameplay.h"

namespace zorvat::testing {

/// What one drawn part shows.
struct PartView {
    std::string name;
    bool shown = false;
    bool harmful = false;  // tagged "Trap" with its collider on
    engine::Vector3 position, scale;
    float rotation = 0;
    engine::Vector2 size;
    engine::Color color;
};

class HazardTest : public RunTest {
protected:
    HazardTest() {
        content::RegisterContent();
        engine::RegisterSpriteLoader();
        engine::GameObject* eye = engine::GameObject::Create("Camera");
        eye->GetTransform()->SetLocalPosition({0, 0, -10});
        eye->AddComponent<engine::Camera>();
        colors = *ZorvatGameplay::GameplayColor::GetColor(ZorvatGameplay::SeasonID::Winter);
    }

    /// A fresh hazard of the record's kind, prepared with the random stream at a fixed point.
    ZorvatGameplay::NoteBaseGameplay* Make(const ZorvatGameplay::NoteBaseData& record) {
        engine::GameObject* source = ZorvatGameplay::NoteIDTemplates::GetTemplate(record.NoteID);
        EXPECT_NE(source, nullptr);
        auto* note = engine::Instantiate(*source)->GetComponent<ZorvatGameplay::NoteBaseGameplay>();
        engine::Random::Seed(99);
        note->Prepare(colors);
        note->Prepare(record);
        note->PhaseStart();
        return note;
    }

    static std::vector<PartView> View(const ZorvatGameplay::NoteBaseGameplay* note) {
        std::vector<engine::SpriteRenderer*> sprites;
        note->GetGameObject()->GetComponentsInChildren(sprites, true);
        std::vector<PartView> view;
        for (const engine::SpriteRenderer* s : sprites) {
            const engine::GameObject* part = s->GetGameObject();
            const auto* c = s->GetComponent<engine::Collider2D>();
            const engine::Transform* t = s->GetTransform();
            const bool shown = part->ActiveInHierarchy();
            view.push_back({part->Name(), shown, shown && part->CompareTag("Trap") && c && c->Enabled(),
                            t->Position(), t->LossyScale(), t->Rotation(), s->Size(), s->GetColor()});
        }
        return view;
    }

    void Step(float dt) { engine::TweenEngine::Current()->Update(dt); }
    /// Plays from where the hazard stands for |t - from| seconds in steps of 1/256 s, so that every
    /// time a test picks (multiples of 1/256 s, as are the phase lengths) is landed on exactly.
    void PlayTo(ZorvatGameplay::NoteBaseGameplay* note, float from, float t) {
        const int steps = static_cast<int>(std::lround(std::fabs(t - from) * 256));
        for (int i = 0; i < steps; ++i) Step(1.0f / 256);
        note->Pause();
    }

    /// Checks the seek property at each time of `times` (seconds from the window's opening):
    /// sought equals played forward, and played backwards from the window's end.
    void ExpectSeekProperty(const ZorvatGameplay::NoteBaseData& record, const std::vector<float>& times,
                            const std::string& what) {
        ZorvatGameplay::NoteBaseGameplay* probe = Make(record);
        const float length = probe->NotExistTimestamp() - probe->StartTimestamp();
        DestroyImmediate(probe->GetGameObject());
        for (float t : times) {
            // Played forward in steps of 1/256 s, the test reaches only times on that grid.
            if (t < 0 || t > length || std::round(t * 256) != t * 256) continue;
            const std::string where = what + " at " + std::to_string(t);
            ZorvatGameplay::NoteBaseGameplay* sought = Make(record);
            sought->Goto(t);
            ZorvatGameplay::NoteBaseGameplay* played = Make(record);
            played->Goto(0);
            played->Play();
            PlayTo(played, 0, t);
            ExpectSame(View(sought), View(played), where + " forward");
            ZorvatGameplay::NoteBaseGameplay* back = Make(record);
            // From the window's end (a strike that trembles makes the sequence outlast the window;
            // the bullets of an explosion end before it), on the grid of the steps.
            const float end = std::floor(std::min(length, back->MainTween.Duration()) * 256) / 256;
            back->Goto(end);
            back->PlayBack();
            PlayTo(back, end, std::min(t, end));
            // At 0 the sequence is rewound (its first part hidden) where a seek shows it.
            if (t > 0 && t <= end) ExpectSame(View(sought), View(back), where + " backward");
            for (auto* n : {sought, played, back}) DestroyImmediate(n->GetGameObject());
        }
    }

    static void ExpectSame(const std::vector<PartView>& a, const std::vector<PartView>& b,
                           const std::string& where) {
        ASSERT_EQ(a.size(), b.size()) << where;
        constexpr float e = 1e-3f;
        for (std::size_t i = 0; i < a.size(); ++i) {
            const std::string part = where + " part " + a[i].name;
            EXPECT_EQ(a[i].shown, b[i].shown) << part;
            EXPECT_EQ(a[i].harmful, b[i].harmful) << part;
            if (!a[i].shown || !b[i].shown) continue;
            EXPECT_NEAR(a[i].position.x, b[i].position.x, e) << part;
            EXPECT_NEAR(a[i].position.y, b[i].position.y, e) << part;
            EXPECT_NEAR(a[i].scale.x, b[i].scale.x, e) << part;
            EXPECT_NEAR(a[i].scale.y, b[i].scale.y, e) << part;
            EXPECT_NEAR(std::remainder(a[i].rotation - b[i].rotation, 360.0f), 0, 1e-2f) << part;
            EXPECT_NEAR(a[i].size.x, b[i].size.x, e) << part;
            EXPECT_NEAR(a[i].size.y, b[i].size.y, e) << part;
            EXPECT_NEAR(a[i].color.r, b[i].color.r, e) << part;
            EXPECT_NEAR(a[i].color.g, b[i].color.g, e) << part;
            EXPECT_NEAR(a[i].color.b, b[i].color.b, e) << part;
            EXPECT_NEAR(a[i].color.a, b[i].color.a, e) << part;
        }
    }

    /// Each of `edges` (to the nearest 1/256 s) and a hair either side, and `count` times anywhere
    /// in [0, length].
    static std::vector<float> TimesAround(const std::vector<float>& edges, float length, unsigned seed,
                                          int count = 6) {
        std::vector<float> times{0, length};
        for (float edge : edges)
            for (float d : {-1.0f, 0.0f, 1.0f}) times.push_back((std::round(edge * 256) + d) / 256);
        unsigned x = seed;
        for (int i = 0; i < count; ++i) {
            x = x * 1664525u + 1013904223u;
            times.push_back(static_cast<float>(x % static_cast<unsigned>(length * 256 + 1)) / 256);
        }
        return times;
    }

    ZorvatGameplay::SeasonColor colors;
};

}  // namespace zorvat::testing
