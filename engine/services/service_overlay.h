#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class Button;
class Canvas;
class Selectable;
class Text;

/// A full-screen panel above the game and its screens: a canvas of the UI toolkit with the
/// highest sorting order, a backdrop that catches every finger (none reaches what is below),
/// lines of text and buttons pressed by a tap, or chosen with Left/Right and pressed with
/// Return. The stand-ins of the platform services (adverts, the consent form) show through it.
class ServiceOverlay : public Behaviour {
public:
    /// Sorting order of the overlay's canvas: above every screen.
    static constexpr int kSortingOrder = 1 << 20;

    /// Opens a panel on a new object that survives scene changes.
    static ServiceOverlay* Open(const std::string& name, Color backdrop);
    /// Removes the panel at the end of the frame; the focus goes back where it was.
    void Close();

    /// A block of text centred at a viewport point (x 0..1 to the right, y 0..1 up), in canvas
    /// units of the 1920×1080 reference.
    Text* AddText(Vector2 viewport, float fontSize, Color color, std::string text);
    /// A button centred at a viewport point, `size` in canvas units. Returns its index; the
    /// buttons are neighbours left to right in the order added.
    int AddButton(Vector2 viewport, Vector2 size, std::string text, Color fill);
    /// The button that Return presses.
    int Focus() const;
    void SetFocus(int button);
    /// Centre of a button in screen pixels (origin bottom-left), where a tap presses it.
    Vector2 ButtonScreenCenter(int button) const;

    /// Called with the index of the button the player pressed.
    std::function<void(int)> onPress;
    /// Presses a button as a tap on it does; nothing once the panel is closed.
    void Press(int button);

    void OnDestroy() override;

private:
    Button* ButtonAt(int button) const;

    Ref<Canvas> canvas_;
    std::vector<Ref<Button>> buttons_;
    Ref<Selectable> previousFocus_;
    bool closed_ = false;
};

}  // namespace engine
