#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/input/callback_list.h"
#include "engine/input/input_action.h"

namespace engine {

/// Keys the game reads.
enum class Key {
    Unknown,
    A,
    D,
    J,
    K,
    S,
    W,
    Up,
    Down,
    Left,
    Right,
    Space,
    LeftShift,
    RightShift,
    Escape,
    Back,
    Return,
    Tab,
    Backspace,
    Delete,
    Home,
    End,
    Count
};

/// Game controller controls the game reads.
/// East (B) and Back (the select button) are the back key too.
enum class PadButton { South, DpadUp, DpadDown, DpadLeft, DpadRight, East, Back, Count };

/// A finger on the screen; the mouse's left button is finger 0. Positions are screen pixels
/// from the bottom-left corner.
struct Finger {
    int index = -1;
    Vector2 screenPosition;
    Vector2 startPosition;
};

/// Takes fingers before the game sees them: a finger the router takes on its way down goes to
/// the router alone until it lifts (the UI's pointer routing).
class FingerRouter {
public:
    virtual ~FingerRouter() = default;
    /// True to take the finger.
    virtual bool RouteFingerDown(const Finger& finger) = 0;
    virtual void RouteFingerMove(const Finger& finger) = 0;
    virtual void RouteFingerUp(const Finger& finger) = 0;
};

/// The input subsystem: reads the platform's events first thing in every frame and drives the
/// action map (a two-axis "Move" on WASD, the arrow keys, a controller's left stick and pad; a
/// "Dash" button on Space, J, either Shift and the controller's south button), the fingers and
/// the back key. Tests feed synthetic events through the Feed calls.
class InputSystem final : public Subsystem {
public:
    /// With `headless` no game controllers are opened and only synthetic events arrive.
    explicit InputSystem(bool headless);
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    static InputSystem* Current() { return current_; }

    void BeginFrame() override;

    InputAction& Move() { return move_; }
    InputAction& Dash() { return dash_; }
    /// Activates and deactivates the whole action map; deactivating cancels what is held.
    void EnableActions();
    void DisableActions();
    bool ActionsEnabled() const { return move_.Enabled(); }

    bool IsKeyHeld(Key key) const { return keys_[static_cast<std::size_t>(key)]; }
    /// True in the frame in which the key went down.
    bool WasKeyPressed(Key key) const { return pressedFrame_[static_cast<std::size_t>(key)] == frame_; }

    /// Finger tracking is counted: each Enable needs a Disable. While off, finger callbacks
    /// are not called (fingers are still followed).
    void EnableFingers() { ++fingerUsers_; }
    void DisableFingers() { fingerUsers_ = fingerUsers_ > 0 ? fingerUsers_ - 1 : 0; }
    bool FingersEnabled() const { return fingerUsers_ > 0; }
    const std::vector<Finger>& ActiveFingers() const { return fingers_; }
    CallbackList<const Finger&> fingerDown;
    CallbackList<const Finger&> fingerMove;
    CallbackList<const Finger&> fingerUp;

    /// The router that sees every finger first, or nullptr.
    void SetFingerRouter(FingerRouter* router) { router_ = router; }
    FingerRouter* GetFingerRouter() const { return router_; }
    /// The finger went to the router, not to the game.
    bool IsFingerRouted(int index) const;

    /// Text typed this frame (UTF-8), for text fields; platform text input runs while started.
    CallbackList<const std::string&> textInput;
    void StartTextInput();
    void StopTextInput();
    bool WasPadButtonPressed(PadButton button) const {
        return padPressedFrame_[static_cast<std::size_t>(button)] == frame_;
    }

    /// The back key (Escape; Android's back; the pad's East or Back) was pressed this frame.
    bool BackPressed() const { return backFrame_ == frame_; }
    CallbackList<> back;

    /// The window lost the keyboard focus or the application went to the background.
    CallbackList<> focusLost;
    /// A sound output was plugged in or went away (headphones, a wireless device) after start-up.
    CallbackList<> audioRouteChanged;

    /// An on-screen button bound to the dash action, pressed or released; the action's callbacks
    /// run at once.
    void SetOnScreenDash(bool down);
    bool OnScreenDash() const { return onScreenDash_; }

    /// A controller's rumble for `milliseconds`; false when no controller can rumble.
    bool Rumble(int milliseconds);

    // Synthetic events, handled at the start of the next frame like the platform's own.
    void FeedKey(Key key, bool down);
    void FeedPadButton(PadButton button, bool down);
    /// Left stick in −1..1 on each axis, y up.
    void FeedStick(Vector2 value);
    /// A scripted stick: drives the move action with exactly this value (no dead zone) until
    /// fed again; (0, 0) lets go.
    void FeedScriptedMove(Vector2 value);
    /// Without platform devices only synthetic events count (a scripted run in a window); the
    /// window's close still quits.
    void SetPlatformDevices(bool on) { platformDevices_ = on; }
    void FeedTouch(std::int64_t touchId, int phase, Vector2 screenPosition);  // phase: 0 down, 1 move, 2 up
    void FeedMouseButton(bool down, Vector2 screenPosition);
    void FeedMouseMove(Vector2 screenPosition);
    void FeedText(std::string text);
    void FeedFocusLost();
    void FeedAudioRouteChanged();

    static constexpr int kTouchDown = 0, kTouchMove = 1, kTouchUp = 2;

    /// One device event as the subsystem handles it, from the platform or fed.
    struct Event {
        enum class Kind {
            Key,
            Pad,
            Stick,
            Scripted,
            Touch,
            MouseButton,
            MouseMove,
            Text,
            FocusLost,
            AudioRoute
        } kind;
        int code;  // key, button, touch phase, or mouse button state
        std::int64_t id;
        Vector2 value;
    };
    /// Every event as it is handled at the start of its frame, text and mouse moves without a
    /// button excepted: what a recording keeps to play a run again through Feed().
    CallbackList<const Event&> handled;
    /// An event as `handled` gave it (not text), handled at the start of the next frame.
    void Feed(const Event& event);
    /// The events that bring a fresh subsystem to what the devices hold now: held keys and pad
    /// buttons, the stick and the scripted stick (fingers not).
    std::vector<Event> Held() const;

private:
    struct Impl;
    void Handle(const Event& event);
    void PressBack();
    Vector2 MoveValue() const;
    bool DashHeld() const;
    void Refresh();
    void FingerDown(std::int64_t source, Vector2 position);
    void FingerMove(std::int64_t source, Vector2 position);
    void FingerUp(std::int64_t source, Vector2 position);

    std::unique_ptr<Impl> impl_;
    std::vector<Event> pending_;
    std::vector<std::string> pendingText_;  // texts of the pending Text events, in order
    InputAction move_{"Move", InputAction::Type::Vector2};
    InputAction dash_{"Dash", InputAction::Type::Button};
    std::array<bool, static_cast<std::size_t>(Key::Count)> keys_{};
    std::array<std::int64_t, static_cast<std::size_t>(Key::Count)> pressedFrame_{};
    std::array<bool, static_cast<std::size_t>(PadButton::Count)> pad_{};
    std::array<std::int64_t, static_cast<std::size_t>(PadButton::Count)> padPressedFrame_{};
    Vector2 stick_;
    Vector2 scripted_;
    bool platformDevices_ = true;
    std::vector<Finger> fingers_;
    std::vector<std::int64_t> fingerSources_;  // parallel to fingers_: the touch id, or −1 for the mouse
    std::vector<char> fingerRouted_;           // parallel to fingers_: taken by the router
    FingerRouter* router_ = nullptr;
    int fingerUsers_ = 0;
    bool mouseDown_ = false;
    bool onScreenDash_ = false;
    std::int64_t frame_ = 0, backFrame_ = -1;
    static inline InputSystem* current_ = nullptr;
};

}  // namespace engine
