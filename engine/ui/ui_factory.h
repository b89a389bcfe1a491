#pragma once

#include <string>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"

namespace engine {

class Canvas;
class InputField;
class RectTransform;
class ScrollRect;
class Text;
class Transform;

/// Builds the toolkit's elements with their usual parts, as a screen's template would: a button
/// is an image with a label, a slider a track with a fill and a handle, and so on. Positions and
/// sizes are in canvas units; every element is centred on its parent unless moved.
class UiFactory {
public:
    /// A canvas object (the root of a UI tree) of the reference resolution 1920×1080.
    static Canvas* CreateCanvas(std::string name, int sortingOrder = 0);
    /// A bare element.
    static RectTransform* CreateRect(std::string name, Transform* parent, Vector2 position, Vector2 size);
    static Image* CreateImage(std::string name, Transform* parent, Vector2 position, Vector2 size,
                              Color color = Color::White());
    static Text* CreateText(std::string name, Transform* parent, Vector2 position, Vector2 size,
                            std::string text, float fontSize = 36);
    /// A button (of class T, a Button or one derived from it): a rounded image with a label
    /// child named "Text".
    template <class T = Button>
    static T* CreateButton(std::string name, Transform* parent, Vector2 position, Vector2 size,
                           std::string label) {
        Image* frame = ButtonFrame(std::move(name), parent, position, size);
        T* button = frame->GetGameObject()->template AddComponent<T>();
        LabelButton(button, frame, size, std::move(label));
        return button;
    }
    /// A slider (of class T, a Slider or one derived from it): "Background", "Fill Area/Fill" and
    /// "Handle Slide Area/Handle".
    template <class T = Slider>
    static T* CreateSlider(std::string name, Transform* parent, Vector2 position, Vector2 size) {
        RectTransform* root = CreateRect(std::move(name), parent, position, size);
        T* slider = root->GetGameObject()->template AddComponent<T>();
        SliderParts(slider, root, size);
        return slider;
    }
    /// A toggle (of class T, a Toggle or one derived from it): a box "Background" with its
    /// "Checkmark" and a "Label".
    template <class T = Toggle>
    static T* CreateToggle(std::string name, Transform* parent, Vector2 position, Vector2 size,
                           std::string label) {
        RectTransform* root = CreateRect(std::move(name), parent, position, size);
        T* toggle = root->GetGameObject()->template AddComponent<T>();
        ToggleParts(toggle, root, size, std::move(label));
        return toggle;
    }
    /// A text field: a frame with "Placeholder", "Text", "Caret" and "Selection".
    static InputField* CreateInputField(std::string name, Transform* parent, Vector2 position, Vector2 size,
                                        std::string placeholder);
    /// A scroll view: "Viewport" (clipped) holding "Content" anchored to its top edge.
    static ScrollRect* CreateScrollView(std::string name, Transform* parent, Vector2 position, Vector2 size,
                                        Vector2 contentSize);

private:
    static Image* ButtonFrame(std::string name, Transform* parent, Vector2 position, Vector2 size);
    static void LabelButton(Button* button, Image* frame, Vector2 size, std::string label);
    static void SliderParts(Slider* slider, RectTransform* root, Vector2 size);
    static void ToggleParts(Toggle* toggle, RectTransform* root, Vector2 size, std::string label);
};

}  // namespace engine
