/*
 * Gathers input from SDL and from the Feed methods and turns it into action values, finger
 * callbacks and frame stamps for presses. BeginFrame advances the frame number, handles the fed
 * queue and then polls SDL; key, pad, stick, pointer and focus events from both sources go through
 * Handle. Handle updates the held state, and Refresh drives move_ and dash_ from that state.
 * Fingers live in three parallel lists, fingers_, fingerSources_ and fingerRouted_, where one
 * index means the same finger; the mouse takes part as a finger with source -1.
 */
#include "engine/input/input_system.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/render/screen.h"

namespace engine {
namespace {

// Radial dead zone of the stick, as consoles commonly use: small drift reads as rest.
constexpr float kDeadMin = 0.125f, kDeadMax = 0.925f;

// Works on scancodes, which name physical key positions, so W, A, S and D keep their places on
// other keyboard layouts. Both Enter keys become Return, and BeginFrame drops whatever maps to
// Unknown.
Key KeyOf(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_A:
            return Key::A;
        case SDL_SCANCODE_D:
            return Key::D;
        case SDL_SCANCODE_J:
            return Key::J;
        case SDL_SCANCODE_K:
            return Key::K;
        case SDL_SCANCODE_S:
            return Key::S;
        case SDL_SCANCODE_W:
            return Key::W;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_LSHIFT:
            return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return Key::RightShift;
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        case SDL_SCANCODE_AC_BACK:
            return Key::Back;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return Key::Return;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_DELETE:
            return Key::Delete;
        case SDL_SCANCODE_HOME:
            return Key::Home;
        case SDL_SCANCODE_END:
            return Key::End;
        default:
            return Key::Unknown;
    }
}

// Shortens vectors longer than 1 and leaves the rest alone, so (1, 1) becomes about (0.71, 0.71)
// and a zero vector is not divided by its length.
Vector2 Normalized(Vector2 v) {
    const float length = v.Length();
    return length > 1 ? v / length : v;
}

}  // namespace

// The SDL side of the input system. The two flags record which subsystems came up, so that the
// destructor quits just those.
struct InputSystem::Impl {
    bool headless;
    std::vector<SDL_GameController*> controllers;
    bool eventsStarted = false, controllersStarted = false;
};

InputSystem::InputSystem(bool headless) : impl_(std::make_unique<Impl>()) {
    impl_->headless = headless;
    // -1 stands for a press that has not happened yet; Handle replaces it with the frame number.
    pressedFrame_.fill(-1);
    padPressedFrame_.fill(-1);
    // Touches arrive as fingers; the mouse events SDL would copy from them would count twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // Makes Android's back button arrive as the AC_BACK key, which KeyOf maps, instead of leaving
    // the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    impl_->eventsStarted = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
    if (!headless) impl_->controllersStarted = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    fingers_.reserve(10);
    fingerSources_.reserve(10);
    fingerRouted_.reserve(10);
    pending_.reserve(64);
    current_ = this;
}

InputSystem::~InputSystem() {
    // Controllers must be closed while their subsystem is still running.
    for (SDL_GameController* c : impl_->controllers) SDL_GameControllerClose(c);
    if (impl_->controllersStarted) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (impl_->eventsStarted) SDL_QuitSubSystem(SDL_INIT_EVENTS);
    // A newer instance may have taken over current_ and must keep it.
    if (current_ == this) current_ = nullptr;
}

// Passes the present control values because the two actions treat them differently: a direction
// already held moves at once, while a held dash waits for its release.
void InputSystem::EnableActions() {
    move_.SetEnabled(true, MoveValue());
    dash_.SetEnabled(true, DashHeld() ? Vector2{1, 0} : Vector2{});
}

// The empty value is not read when disabling; an action in progress is cancelled by SetEnabled
// itself.
void InputSystem::DisableActions() {
    move_.SetEnabled(false, {});
    dash_.SetEnabled(false, {});
}

// Works out one direction for each device and returns the longest, so devices are not added
// together.
Vector2 InputSystem::MoveValue() const {
    auto held = [&](Key a, Key b) { return IsKeyHeld(a) || IsKeyHeld(b); };
    auto pad = [&](PadButton b) { return pad_[static_cast<std::size_t>(b)]; };
    // Opposite keys cancel out: D and A held together give 1 - 1 = 0.
    const Vector2 keys = Normalized(
        {static_cast<float>(held(Key::D, Key::Right)) - static_cast<float>(held(Key::A, Key::Left)),
         static_cast<float>(held(Key::W, Key::Up)) - static_cast<float>(held(Key::S, Key::Down))});
    const Vector2 dpad = Normalized(
        {static_cast<float>(pad(PadButton::DpadRight)) - static_cast<float>(pad(PadButton::DpadLeft)),
         static_cast<float>(pad(PadButton::DpadUp)) - static_cast<float>(pad(PadButton::DpadDown))});
    // Beyond the dead zone the length is rescaled to run from 0 to 1 while the direction stays: a
    // push of 0.525 gives (0.525 - 0.125) / 0.8 = 0.5, and 0.925 or more gives 1. The test against
    // kDeadMin also keeps the division by m away from 0.
    Vector2 stick;
    if (const float m = stick_.Length(); m > kDeadMin)
        stick = stick_ * (std::min((m - kDeadMin) / (kDeadMax - kDeadMin), 1.0f) / m);
    // Of several controls driving the action, the one pushed furthest wins.
    Vector2 best = keys;
    // The comparison is strict, so on equal lengths the earlier one stays: keys, then d-pad, stick
    // and scripted value.
    for (const Vector2 v : {dpad, stick, scripted_})
        if (v.Length() > best.Length()) best = v;
    return best;
}

bool InputSystem::DashHeld() const {
    return IsKeyHeld(Key::Space) || IsKeyHeld(Key::J) || IsKeyHeld(Key::LeftShift) ||
           IsKeyHeld(Key::RightShift) || pad_[static_cast<std::size_t>(PadButton::South)] || onScreenDash_;
}

// Takes effect at once rather than through the queue, so dash callbacks can run inside this call.
void InputSystem::SetOnScreenDash(bool down) {
    onScreenDash_ = down;
    Refresh();
}

// Recomputes both actions from the held state, so releasing one of two held dash keys does not end
// the dash. Calling it without a change is harmless, as Drive ignores an equal value.
void InputSystem::Refresh() {
    move_.Drive(MoveValue());
    dash_.Drive(DashHeld() ? Vector2{1, 0} : Vector2{});
}

// Queues the key for the next BeginFrame, as the other Feed methods do with their events; held
// state and callbacks do not change here. The down flag travels in value.x as 1 or 0.
void InputSystem::FeedKey(Key key, bool down) {
    pending_.push_back({Event::Kind::Key, static_cast<int>(key), 0, {}});
    pending_.back().value.x = down;
}
void InputSystem::FeedPadButton(PadButton button, bool down) {
    pending_.push_back({Event::Kind::Pad, static_cast<int>(button), 0, {static_cast<float>(down), 0}});
}
// The value stays in force until another one is fed, so a scripted move must be ended by feeding
// (0, 0).
void InputSystem::FeedScriptedMove(Vector2 value) {
    pending_.push_back({Event::Kind::Scripted, 0, 0, value});
}
void InputSystem::FeedStick(Vector2 value) {
    pending_.push_back({Event::Kind::Stick, 0, 0, value});
}
// The phase must be kTouchDown, kTouchMove or kTouchUp; Handle moves no finger for other values.
// The id must not be -1, which stands for the mouse.
void InputSystem::FeedTouch(std::int64_t touchId, int phase, Vector2 screenPosition) {
    pending_.push_back({Event::Kind::Touch, phase, touchId, screenPosition});
}
void InputSystem::FeedMouseButton(bool down, Vector2 screenPosition) {
    pending_.push_back({Event::Kind::MouseButton, down ? 1 : 0, 0, screenPosition});
}
void InputSystem::FeedMouseMove(Vector2 screenPosition) {
    pending_.push_back({Event::Kind::MouseMove, 0, 0, screenPosition});
}

// Text events are dropped because their code is an index into pendingText_, which is emptied in
// each BeginFrame.
void InputSystem::Feed(const Event& event) {
    if (event.kind != Event::Kind::Text) pending_.push_back(event);
}

// Describes held keys, pad buttons, stick and scripted move as events that bring about the same
// state when fed. Fingers, the mouse and the on-screen dash are not included.
std::vector<InputSystem::Event> InputSystem::Held() const {
    std::vector<Event> held;
    for (std::size_t k = 0; k < keys_.size(); ++k)
        if (keys_[k]) held.push_back({Event::Kind::Key, static_cast<int>(k), 0, {1, 0}});
    for (std::size_t b = 0; b < pad_.size(); ++b)
        if (pad_[b]) held.push_back({Event::Kind::Pad, static_cast<int>(b), 0, {1, 0}});
    if (!(stick_ == Vector2{})) held.push_back({Event::Kind::Stick, 0, 0, stick_});
    if (!(scripted_ == Vector2{})) held.push_back({Event::Kind::Scripted, 0, 0, scripted_});
    return held;
}

void InputSystem::FeedText(std::string text) {
    // The event must be queued before its text is stored: the size at this moment is the index the
    // text will get.
    pending_.push_back({Event::Kind::Text, static_cast<int>(pendingText_.size()), 0, {}});
    pendingText_.push_back(std::move(text));
}

void InputSystem::FeedFocusLost() {
    pending_.push_back({Event::Kind::FocusLost, 0, 0, {}});
}

void InputSystem::FeedAudioRouteChanged() {
    pending_.push_back({Event::Kind::AudioRoute, 0, 0, {}});
}

void InputSystem::StartTextInput() {
    if (!impl_->headless) SDL_StartTextInput();
}

void InputSystem::StopTextInput() {
    if (!impl_->headless) SDL_StopTextInput();
}

// Looks up by finger index, not by list position. A finger that has been lifted is already off the
// lists and gives false, even inside its own fingerUp callback.
bool InputSystem::IsFingerRouted(int index) const {
    for (std::size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i].index == index) return fingerRouted_[i] != 0;
    return false;
}

void InputSystem::PressBack() {
    // Stamped before the callbacks, so a subscriber that checks the frame of the last back press
    // already sees this one.
    backFrame_ = frame_;
    back.Invoke();
}

// Applies one event to the held state and calls what follows from it. The code must be valid for
// its kind, since it indexes the key, pad or text arrays directly.
void InputSystem::Handle(const Event& e) {
    // Observers get the event before it changes any state. Text is left out, and so are mouse
    // moves with the button up, which have no effect below.
    if (e.kind != Event::Kind::Text && (e.kind != Event::Kind::MouseMove || mouseDown_)) handled.Invoke(e);
    switch (e.kind) {
        case Event::Kind::Key: {
            const auto k = static_cast<std::size_t>(e.code);
            const bool down = e.value.x != 0;
            // Only the change from up to down counts as a press; a repeated down event neither
            // renews the frame stamp nor calls back again.
            if (down && !keys_[k]) {
                pressedFrame_[k] = frame_;
                if (static_cast<Key>(e.code) == Key::Escape || static_cast<Key>(e.code) == Key::Back) {
                    PressBack();
                }
            }
            // Set after the press test above, which needs the previous state, and before Refresh,
            // which reads the new one.
            keys_[k] = down;
            Refresh();
            break;
        }
        case Event::Kind::Text:
            textInput.Invoke(pendingText_[static_cast<std::size_t>(e.code)]);
            break;
        case Event::Kind::Pad:
            // The same press rule as for keys, with East and Back as the buttons that go back.
            if (e.value.x != 0 && !pad_[static_cast<std::size_t>(e.code)]) {
                padPressedFrame_[static_cast<std::size_t>(e.code)] = frame_;
                const auto button = static_cast<PadButton>(e.code);
                if (button == PadButton::East || button == PadButton::Back) PressBack();
            }
            pad_[static_cast<std::size_t>(e.code)] = e.value.x != 0;
            Refresh();
            break;
        case Event::Kind::Stick:
            stick_ = e.value;
            Refresh();
            break;
        case Event::Kind::Scripted:
            scripted_ = e.value;
            Refresh();
            break;
        case Event::Kind::Touch:
            if (e.code == kTouchDown) FingerDown(e.id, e.value);
            if (e.code == kTouchMove) FingerMove(e.id, e.value);
            if (e.code == kTouchUp) FingerUp(e.id, e.value);
            break;
        case Event::Kind::MouseButton:
            // Guarded by mouseDown_, so a second down or an up without a down does not reach the
            // finger code.
            if (e.code == 1 && !mouseDown_) {
                mouseDown_ = true;
                FingerDown(-1, e.value);
            } else if (e.code == 0 && mouseDown_) {
                mouseDown_ = false;
                FingerUp(-1, e.value);
            }
            break;
        case Event::Kind::MouseMove:
            if (mouseDown_) FingerMove(-1, e.value);
            break;
        case Event::Kind::FocusLost:
            focusLost.Invoke();
            break;
        case Event::Kind::AudioRoute:
            audioRouteChanged.Invoke();
            break;
    }
}

void InputSystem::FingerDown(std::int64_t source, Vector2 position) {
    // A source that is already down is not added twice, which would leave two entries for one
    // finger.
    if (std::find(fingerSources_.begin(), fingerSources_.end(), source) != fingerSources_.end()) return;
    // The mouse is always finger 0; touches take the lowest free index above it.
    int index = 0;
    if (source != -1) {
        index = 1;
        // With fingers 1 and 3 down, a new touch finds 1 taken and stops at 2. The break leaves
        // before ++index runs, so the free number is kept.
        for (bool taken = true; taken; ++index) {
            taken = std::any_of(fingers_.begin(), fingers_.end(),
                                [&](const Finger& f) { return f.index == index; });
            if (!taken) break;
        }
    }
    // FingerMove updates only screenPosition; the other copy keeps the place where the finger went
    // down.
    fingers_.push_back({index, position, position});
    fingerSources_.push_back(source);
    // The router decides once, here. The answer is stored, and later moves and the release of this
    // finger follow it, so a gesture is not split between the router and the callbacks.
    const bool routed = router_ && router_->RouteFingerDown(fingers_.back());
    fingerRouted_.push_back(routed);
    if (!routed && FingersEnabled()) fingerDown.Invoke(fingers_.back());
}

void InputSystem::FingerMove(std::int64_t source, Vector2 position) {
    for (std::size_t i = 0; i < fingers_.size(); ++i)
        if (fingerSources_[i] == source) {
            // A report without movement makes no callback.
            if (fingers_[i].screenPosition == position) return;
            fingers_[i].screenPosition = position;
            if (fingerRouted_[i]) {
                // The router may have been unset since the finger went down; the finger still
                // counts as routed then and does not fall through to the callbacks.
                if (router_) router_->RouteFingerMove(fingers_[i]);
            } else if (FingersEnabled()) {
                fingerMove.Invoke(fingers_[i]);
            }
            return;
        }
}

// Ends the finger with this source; an unknown source does nothing.
void InputSystem::FingerUp(std::int64_t source, Vector2 position) {
    for (std::size_t i = 0; i < fingers_.size(); ++i)
        if (fingerSources_[i] == source) {
            // Copied because the entry is erased before the callbacks, which then see the lists
            // without this finger. The three erasures belong together, or the remaining entries
            // would no longer match.
            Finger finger = fingers_[i];
            finger.screenPosition = position;
            const bool routed = fingerRouted_[i] != 0;
            fingers_.erase(fingers_.begin() + static_cast<std::ptrdiff_t>(i));
            fingerSources_.erase(fingerSources_.begin() + static_cast<std::ptrdiff_t>(i));
            fingerRouted_.erase(fingerRouted_.begin() + static_cast<std::ptrdiff_t>(i));
            if (routed) {
                if (router_) router_->RouteFingerUp(finger);
            } else if (FingersEnabled()) {
                fingerUp.Invoke(finger);
            }
            return;
        }
}

// Rumbles the first controller that accepts the request, at 0xC000 of 0xFFFF or about three
// quarters strength on both motors. Returns false when none does; a negative duration counts as 0.
bool InputSystem::Rumble(int milliseconds) {
    for (SDL_GameController* c : impl_->controllers)
        if (SDL_GameControllerRumble(c, 0xC000, 0xC000, static_cast<Uint32>(std::max(milliseconds, 0))) == 0)
            return true;
    return false;
}

void InputSystem::BeginFrame() {
    // Advanced first, so that presses handled below carry the number of the frame that is
    // beginning.
    ++frame_;
    for (std::size_t i = 0; i < pending_.size(); ++i) Handle(pending_[i]);
    // Both lists are emptied together, since queued text events point into pendingText_ by index.
    pending_.clear();
    pendingText_.clear();
    // Without SDL's event subsystem, fed input is the only input.
    if (!impl_->eventsStarted) return;
    const float ppp = Screen::PixelsPerPoint();
    const float height = static_cast<float>(Screen::Height());
    // SDL gives mouse positions in window points with y down; the engine uses pixels with y up. At
    // 2 pixels per point and a height of 1600, (100, 50) becomes (200, 1500).
    auto mousePoint = [&](int x, int y) {
        return Vector2{static_cast<float>(x) * ppp, height - static_cast<float>(y) * ppp};
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // With platform devices off, events are still taken from SDL's queue but dropped, so they
        // do not pile up; quitting keeps working.
        if (!platformDevices_ && e.type != SDL_QUIT) continue;
        switch (e.type) {
            case SDL_QUIT:
                if (Engine* engine = Engine::Current()) engine->Quit();
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Automatic repeats would not count as presses in Handle, but they would still
                // reach the handled observers.
                if (e.key.repeat) break;
                if (const Key k = KeyOf(e.key.keysym.scancode); k != Key::Unknown)
                    Handle(
                        {Event::Kind::Key, static_cast<int>(k), 0, {e.type == SDL_KEYDOWN ? 1.0f : 0.0f, 0}});
                break;
            case SDL_TEXTINPUT:
                // Goes straight to the subscribers, because Handle expects text to be stored in
                // pendingText_.
                textInput.Invoke(std::string(e.text.text));
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Handle({Event::Kind::FocusLost, 0, 0, {}});
                break;
            // Going to the background on a mobile device is reported in the same way as a window
            // losing focus.
            case SDL_APP_WILLENTERBACKGROUND:
                Handle({Event::Kind::FocusLost, 0, 0, {}});
                break;
            case SDL_AUDIODEVICEADDED:
            case SDL_AUDIODEVICEREMOVED:
                // Every output present at start-up is announced in the first frame: not a change.
                if (!e.adevice.iscapture && frame_ > 1) Handle({Event::Kind::AudioRoute, 0, 0, {}});
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Mouse events that SDL makes from touches are skipped, as the finger events below
                // cover them. Other mouse buttons are ignored.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                Handle({Event::Kind::MouseButton, e.type == SDL_MOUSEBUTTONDOWN ? 1 : 0, 0,
                        mousePoint(e.button.x, e.button.y)});
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                Handle({Event::Kind::MouseMove, 0, 0, mousePoint(e.motion.x, e.motion.y)});
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Finger positions come as fractions of the window with y down: on 800 by 1600
                // pixels, (0.25, 0.25) becomes (200, 1200).
                const Vector2 p{e.tfinger.x * static_cast<float>(Screen::Width()),
                                (1 - e.tfinger.y) * height};
                const int phase = e.type == SDL_FINGERDOWN ? kTouchDown
                                  : e.type == SDL_FINGERUP ? kTouchUp
                                                           : kTouchMove;
                Handle({Event::Kind::Touch, phase, static_cast<std::int64_t>(e.tfinger.fingerId), p});
                break;
            }
            // SDL also sends this for controllers that were plugged in before start-up, so no
            // separate scan is needed. Here which is a device index.
            case SDL_CONTROLLERDEVICEADDED:
                if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
                    impl_->controllers.push_back(c);
                    Log::Info(std::string("Game controller connected: ") + SDL_GameControllerName(c));
                }
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                // On removal, which is an instance id rather than a device index, so it is
                // compared with the id of each open controller.
                for (auto it = impl_->controllers.begin(); it != impl_->controllers.end(); ++it)
                    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == e.cdevice.which) {
                        SDL_GameControllerClose(*it);
                        impl_->controllers.erase(it);
                        // Leaves the loop at once, because erasing has made the iterator invalid.
                        break;
                    }
                break;
            case SDL_CONTROLLERAXISMOTION: {
                // The axis runs from -32768 to 32767, so its lowest value would come out just
                // below -1 without the clamp.
                const float v = std::max(-1.0f, static_cast<float>(e.caxis.value) / 32767.0f);
                // SDL reports one axis at a time; starting from the present stick keeps the other
                // one. Axes other than the left stick's leave the switch without an event.
                Vector2 s = stick_;
                if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                    s.x = v;
                else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                    s.y = -v;  // SDL's y points down
                else
                    break;
                Handle({Event::Kind::Stick, 0, 0, s});
                break;
            }
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP: {
                PadButton b;
                switch (e.cbutton.button) {
                    case SDL_CONTROLLER_BUTTON_A:
                        b = PadButton::South;
                        break;
                    case SDL_CONTROLLER_BUTTON_DPAD_UP:
                        b = PadButton::DpadUp;
                        break;
                    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
                        b = PadButton::DpadDown;
                        break;
                    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
                        b = PadButton::DpadLeft;
                        break;
                    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
                        b = PadButton::DpadRight;
                        break;
                    case SDL_CONTROLLER_BUTTON_B:
                        b = PadButton::East;
                        break;
                    case SDL_CONTROLLER_BUTTON_BACK:
                        b = PadButton::Back;
                        break;
                    default:
                        // Goes on to the next SDL event. A break would leave only the inner switch
                        // and reach Handle with b unset.
                        continue;
                }
                Handle({Event::Kind::Pad,
                        static_cast<int>(b),
                        0,
                        {e.type == SDL_CONTROLLERBUTTONDOWN ? 1.0f : 0.0f, 0}});
                break;
            }
            default:
                break;
        }
    }
}

}  // namespace engine
