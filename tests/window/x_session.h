#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

// Kept out of the header so that X11's macros (None, Bool, Status...) stay in one source.
struct _XDisplay;

namespace zorvat::testing {

/// One screenshot of a window, 8-bit RGB a pixel, rows from the top.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;

    const std::uint8_t* At(int x, int y) const { return &rgb[(static_cast<std::size_t>(y) * width + x) * 3]; }
    /// Writes the picture as a binary PPM, for a person to look at when a test fails.
    bool SavePpm(const std::string& file) const;
};

/// A private Xvfb server and one client connection to it, as a desktop's window manager would
/// hold: it finds a program's window, types on it through XTest, reads its pixels and asks it to
/// close with WM_DELETE_WINDOW.
class XSession {
public:
    XSession() = default;
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;
    ~XSession();

    /// Starts Xvfb on a display number it picks itself and connects; false with `why` set when
    /// there is no server to start or it does not answer within `patience`.
    bool Start(std::chrono::seconds patience, std::string& why);
    /// The display name to give a client, such as ":3".
    const std::string& Name() const { return name_; }

    /// The top-level window of process `pid` once it is mapped, or 0 when none shows in `patience`.
    unsigned long WaitForWindow(pid_t pid, std::chrono::seconds patience);
    /// Gives the keyboard focus to `window` and puts the pointer inside it.
    void Focus(unsigned long window);
    /// Presses (down) or releases the key of `keysym` through XTest, as a keyboard does.
    bool Key(unsigned long keysym, bool down);
    /// The window's current pixels.
    Picture Capture(unsigned long window);
    /// Captures the shown window of `pid`, following it to a new window when SDL has replaced it
    /// (as it does when a renderer needs another kind of GL surface); the new one gets the focus.
    Picture CaptureOf(pid_t pid, unsigned long& window);
    /// Whether `window` takes WM_DELETE_WINDOW, as its WM_PROTOCOLS property says.
    bool TakesDeleteWindow(unsigned long window);
    /// Sends WM_DELETE_WINDOW, as a window manager does when the user closes the window.
    void RequestClose(unsigned long window);

private:
    pid_t server_ = -1;
    _XDisplay* display_ = nullptr;
    std::string name_;
};

}  // namespace zorvat::testing
