/*
 * Lets a test draw sprites without a window and check the colours that come out. SetUp opens a
 * small surface with a camera looking at the origin, and the test then places sprites in world
 * units. Frame runs the engine once and copies the surface into a buffer, and At looks up a world
 * point in that copy. A test must therefore call Frame before At, and again after each change it
 * wants to see. Near compares the result with some room for rounding.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_factory.h"
#include "engine/render/sprite_renderer.h"

namespace zorvat::testing {

/// A headless engine with a software-rendered surface and a camera at the run's rest position.
class RenderFixture : public ::testing::Test {
protected:
    void Open(int width, int height, float orthographicSize = 5, bool rasterizeEveryFrame = true) {
        std::string error;
        auto system = engine::RenderSystem::Create(
            {.headless = true, .width = width, .height = height, .rasterizeEveryFrame = rasterizeEveryFrame},
            error);
        ASSERT_TRUE(system) << error;
        // The system is moved into the engine, which owns it from here on. The render pointer only
        // borrows it.
        render = engine.AddSubsystem(std::move(system));
        engine::GameObject* go = engine::GameObject::Create("Camera");
        go->GetTransform()->SetLocalPosition({0, 0, -10});
        camera = go->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(orthographicSize);
        camera->SetBackgroundColor(engine::Color::Black());
    }
    // LazyFrames is virtual and is asked here rather than in a constructor, so a derived fixture's
    // answer takes effect.
    void SetUp() override { Open(320, 240, 5.0f, !LazyFrames()); }
    virtual bool LazyFrames() const { return false; }

    engine::SpriteRenderer* AddSprite(const char* shape, engine::Vector3 position, engine::Color color,
                                      float scale = 1) {
        engine::GameObject* go = engine::GameObject::Create(shape);
        go->GetTransform()->SetLocalPosition(position);
        go->GetTransform()->SetLocalScale({scale, scale, 1});
        auto* r = go->AddComponent<engine::SpriteRenderer>();
        // The same text names the object and selects the sprite from the factory.
        r->SetSprite(engine::SpriteFactory::Shared().Get(shape));
        r->SetColor(color);
        return r;
    }

    /// Draws a frame and keeps its pixels.
    void Frame() {
        engine.RunFrame();
        // The pixels are a copy, so they stay as they were until the next call to Frame.
        pixels = render->ReadPixels();
    }
    /// The colour at a world point of the last frame.
    engine::Color At(float x, float y) const {
        const float ppu = camera->PixelsPerUnit();
        // The camera is taken to stand at x = 0 and y = 0. On 320 by 240 with 24 pixels per unit,
        // the point (1, 2) falls on column 160 + 24 = 184 and row 120 - 48 = 72, as rows count
        // downwards.
        const int px = static_cast<int>(static_cast<float>(render->Width()) / 2 + x * ppu);
        const int py = static_cast<int>(static_cast<float>(render->Height()) / 2 - y * ppu);
        // Rows follow each other with four bytes per pixel, so column 184 of row 72 starts at byte
        // (72 * 320 + 184) * 4 = 92896. The point must lie within the view.
        const std::uint8_t* p = pixels.data() + (static_cast<std::size_t>(py) * render->Width() + px) * 4;
        // The fourth byte is not read, and the alpha is given as 1.
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
    }

    engine::Engine engine{engine::EngineOptions{.simulatedClock = true}};
    engine::RenderSystem* render = nullptr;
    engine::Camera* camera = nullptr;
    std::vector<std::uint8_t> pixels;
};

/// Colours within a couple of steps of each other (the rasteriser rounds).
inline ::testing::AssertionResult Near(engine::Color a, engine::Color b, float tolerance = 0.03f) {
    // Each channel is compared by itself and alpha is left out. The default tolerance of 0.03
    // allows about 7 of 255 steps.
    if (std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
        std::abs(a.b - b.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.r << ", " << a.g << ", " << a.b << ") vs (" << b.r
                                         << ", " << b.g << ", " << b.b << ")";
}

}  // namespace zorvat::testing
