#pragma once

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input_system.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_system.h"

namespace zorvat::testing {

/// A headless engine with input and the UI system, a screen of a chosen size and one canvas.
/// Fingers are fed as the platform would send them and take effect at the next frame.
class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::SetSize(1920, 1080);
        input = engine.AddSubsystem(std::make_unique<engine::InputSystem>(true));
        ui = engine.AddSubsystem(std::make_unique<engine::UiSystem>());
        canvas = engine::UiFactory::CreateCanvas("Canvas");
    }
    void TearDown() override { engine::Screen::SetSize(1920, 1080); }

    engine::Transform* Root() const { return canvas->GetTransform(); }
    void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.RunFrame();
    }
    /// A screen pixel of a canvas point (canvas units, origin bottom-left).
    engine::Vector2 Pixel(engine::Vector2 canvasPoint) const { return canvasPoint * canvas->ScaleFactor(); }
    /// The canvas point at the centre of an element, after the last layout.
    static engine::Vector2 CentreOf(const engine::RectTransform* r) {
        return r->CanvasPlacement().Apply(r->GetRect().Center());
    }
    void Down(engine::Vector2 canvasPoint, int touch = 1) {
        input->FeedTouch(touch, engine::InputSystem::kTouchDown, Pixel(canvasPoint));
        Frame();
    }
    void Move(engine::Vector2 canvasPoint, int touch = 1) {
        input->FeedTouch(touch, engine::InputSystem::kTouchMove, Pixel(canvasPoint));
        Frame();
    }
    void Up(engine::Vector2 canvasPoint, int touch = 1) {
        input->FeedTouch(touch, engine::InputSystem::kTouchUp, Pixel(canvasPoint));
        Frame();
    }
    void Tap(engine::Vector2 canvasPoint) {
        Down(canvasPoint);
        Up(canvasPoint);
    }
    void Key(engine::Key key) {
        input->FeedKey(key, true);
        Frame();
        input->FeedKey(key, false);
        Frame();
    }

    engine::Engine engine{engine::EngineOptions{.simulatedClock = true}};
    engine::InputSystem* input = nullptr;
    engine::UiSystem* ui = nullptr;
    engine::Canvas* canvas = nullptr;
};

}  // namespace zorvat::testing
