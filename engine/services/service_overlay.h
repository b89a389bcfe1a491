#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class Camera;
class SpriteRenderer;
class TextLabel;

/// A full-screen panel above every view, drawn by its own overlay camera: a backdrop, lines of
/// text and buttons pressed by a tap, or chosen with Left/Right and pressed with Return. The
/// stand-ins of the platform services (adverts, the consent form) show themselves through it.
class ServiceOverlay : public Behaviour {
public:
    /// The render layer that only overlay cameras draw.
    static constexpr int kLayer = 31;

    /// Opens a panel on a new object that survives scene changes.
    static ServiceOverlay* Open(const std::string& name, Color backdrop);
    /// Removes the panel's object at the end of the frame.
    void Close();

    /// A line of text centred at a viewport point (x 0..1 to the right, y 0..1 up); `height` in
    /// hundredths of the screen's height.
    TextLabel* AddText(Vector2 viewport, float height, Color color, std::string text);
    /// A button centred at a viewport point, `size` in hundredths of the screen's height.
    /// Returns its index.
    int AddButton(Vector2 viewport, Vector2 size, std::string text, Color fill);
    void SetButtonText(int button, std::string text);
    void SetButtonVisible(int button, bool visible);
    /// The button that Return presses.
    int Focus() const { return focus_; }
    void SetFocus(int button);
    /// Centre of a button in screen pixels (origin bottom-left), where a tap presses it.
    Vector2 ButtonScreenCenter(int button) const;

    /// Called with the index of the button the player pressed.
    std::function<void(int)> onPress;
    /// Presses a button as a tap on it does; nothing once the panel is closed.
    void Press(int button);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Element {
        Ref<Transform> transform;
        Vector2 viewport;
    };
    struct Button {
        Element element;
        Vector2 size;
        Ref<SpriteRenderer> fill;
        Ref<SpriteRenderer> ring;
        Ref<TextLabel> label;
        bool visible = true;
    };
    Transform* MakeChild(const char* name, Vector2 viewport);
    void Layout();
    void MoveFocus(int step);
    int ButtonAt(Vector2 screen) const;
    float UnitsPerHundredth() const;

    Ref<Camera> camera_;
    Ref<SpriteRenderer> backdrop_;
    std::vector<Element> elements_;
    std::vector<Button> buttons_;
    int focus_ = 0;
    bool closed_ = false;
    int fingerHandle_ = 0;
    std::vector<Vector2> taps_;  // finger-down points since the last Update
};

}  // namespace engine
