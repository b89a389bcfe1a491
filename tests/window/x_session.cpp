/*
 * Drives a program under test on a headless X server: it forks Xvfb, learns the display number
 * over a pipe, connects, then finds the program's window, sends it keys, copies its pixels and
 * asks it to close. `Start` must succeed before any call that talks to the server, because they
 * share the `display_` it opens. `WaitForWindow` yields the window id the later calls take, while
 * keys carry no window and land wherever `Focus` put them. X errors are swallowed, so a vanished
 * window shows in results such as the empty picture from `Capture`.
 */
#include "tests/window/x_session.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <thread>

namespace zorvat::testing {

namespace {

using Clock = std::chrono::steady_clock;

// The channel value of a pixel under `mask`, scaled to 8 bits.
std::uint8_t Channel(unsigned long pixel, unsigned long mask) {
    // Without this an empty mask would keep the loop below from ever finding a set bit.
    if (mask == 0) return 0;
    int shift = 0;
    while (!((mask >> shift) & 1)) ++shift;
    const unsigned long max = mask >> shift;
    // With mask 0xF800 the shift is 11 and max is 31, so a field of 16 gives 16 * 255 / 31 = 131
    // and 31 gives 255. The mask's bits must be contiguous.
    return static_cast<std::uint8_t>(((pixel & mask) >> shift) * 255 / max);
}

// The pid an EWMH client puts on its window, or -1.
long WindowPid(Display* display, Window window) {
    // True means look up only: None says that no client has created the atom yet, so no window can
    // carry the property.
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
    if (pidAtom == None) return -1;
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data) {
        // Xlib hands back format 32 items as C longs, even where a long has 64 bits, so the data
        // must not be read as a 32-bit integer.
        if (type == XA_CARDINAL && format == 32 && count == 1) pid = *reinterpret_cast<long*>(data);
        XFree(data);
    }
    return pid;
}

// A failed request (a window that went away under us) is the test's to see, not a reason to exit.
int IgnoreXError(Display*, XErrorEvent*) {
    return 0;
}

}  // namespace

bool Picture::SavePpm(const std::string& file) const {
    FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) return false;
    std::fprintf(out, "P6\n%d %d\n255\n", width, height);
    const bool ok = std::fwrite(rgb.data(), 1, rgb.size(), out) == rgb.size();
    // `fclose` stands first so that the file is closed even after a short write, and its result
    // counts because buffered bytes may fail only on this last flush.
    return std::fclose(out) == 0 && ok;
}

XSession::~XSession() {
    // The connection closes while the server still runs; Xlib treats a lost server as a fatal I/O
    // error and ends the process.
    if (display_) XCloseDisplay(display_);
    // A pid of -1 must not reach `kill`, where it means every process we may signal.
    if (server_ > 0) {
        ::kill(server_, SIGTERM);
        ::waitpid(server_, nullptr, 0);
    }
}

// Failures before the display number arrives clean up here. Later ones leave `server_`, and
// `display_` if it opened, for the destructor to release.
bool XSession::Start(std::chrono::seconds patience, std::string& why) {
    int channel[2];
    if (::pipe(channel) != 0) {
        why = "no pipe for Xvfb's display number";
        return false;
    }
    server_ = ::fork();
    if (server_ == 0) {
        ::close(channel[0]);
        // The write end has no close-on-exec flag, so Xvfb inherits it under this same number.
        const std::string fd = std::to_string(channel[1]);
        // Quiet: Xvfb's start-up chatter would bury the test's own output.
        if (FILE* null = std::fopen("/dev/null", "w")) ::dup2(fileno(null), 2);
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp",
                 "-noreset", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(channel[1]);
    if (server_ < 0) {
        ::close(channel[0]);
        why = "fork failed";
        return false;
    }
    // Xvfb writes the display number it took once it listens; a missing Xvfb closes the pipe.
    std::string number;
    const auto deadline = Clock::now() + patience;
    // Reads a byte at a time up to the newline. The time left is worked out anew each round, so
    // all the waits together stay within `patience`. The end of the pipe shows only because the
    // parent has closed its own copy of the write end.
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd p{channel[0], POLLIN, 0};
        if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0) break;
        char c;
        if (::read(channel[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    ::close(channel[0]);
    if (number.empty()) {
        int status = 0;
        // WNOHANG keeps this from blocking on a server that is still starting. Status 127 is what
        // the child exits with when `execlp` fails.
        const bool gone = ::waitpid(server_, &status, WNOHANG) == server_;
        why = gone && WIFEXITED(status) && WEXITSTATUS(status) == 127
                  ? "Xvfb is not installed (scripts/setup installs it)"
                  : "Xvfb did not start within " + std::to_string(patience.count()) + " s";
        if (!gone) {
            ::kill(server_, SIGTERM);
            ::waitpid(server_, nullptr, 0);
        }
        // The child is reaped by now on either path, so the destructor must not signal a pid that
        // the system may have given to another process.
        server_ = -1;
        return false;
    }
    name_ = ":" + number;
    display_ = XOpenDisplay(name_.c_str());
    if (!display_) {
        why = "Xvfb started on " + name_ + " but takes no connection";
        return false;
    }
    // The handler belongs to the whole process, not to this display alone.
    XSetErrorHandler(IgnoreXError);
    int event, error, major, minor;
    if (!XTestQueryExtension(display_, &event, &error, &major, &minor)) {
        why = "Xvfb has no XTest extension";
        return false;
    }
    return true;
}

// Polls about every 50 ms, looking only at direct children of the root and taking the first
// viewable one whose _NET_WM_PID matches. A client that does not set that property is not found.
unsigned long XSession::WaitForWindow(pid_t pid, std::chrono::seconds patience) {
    const auto deadline = Clock::now() + patience;
    while (Clock::now() < deadline) {
        Window root, parent, *children = nullptr;
        unsigned int count = 0;
        Window found = 0;
        if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) {
            for (unsigned int i = 0; i < count && !found; ++i) {
                XWindowAttributes a;
                if (WindowPid(display_, children[i]) == pid &&
                    XGetWindowAttributes(display_, children[i], &a) && a.map_state == IsViewable)
                    found = children[i];
            }
            if (children) XFree(children);
        }
        if (found) return found;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return 0;
}

void XSession::Focus(unsigned long window) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(display_, window, &a)) return;
    // With no source window the position is relative to the target's own corner, so a 1280x720
    // window gets the pointer at 640,360.
    XWarpPointer(display_, None, window, 0, 0, 0, 0, a.width / 2, a.height / 2);
    XSetInputFocus(display_, window, RevertToParent, CurrentTime);
    XSync(display_, False);
}

// Sends to whatever holds the focus, so `Focus` comes first. A keycode names a key and not a
// character: a capital letter needs Shift pressed by a call of its own. False means that no key
// carries `keysym`, and nothing is sent.
bool XSession::Key(unsigned long keysym, bool down) {
    const KeyCode code = XKeysymToKeycode(display_, keysym);
    if (code == 0) return false;
    XTestFakeKeyEvent(display_, code, down ? True : False, CurrentTime);
    XSync(display_, False);
    return true;
}

// A width of 0 marks failure, which `CaptureOf` tests; the size is therefore set only once the
// image has been fetched.
Picture XSession::Capture(unsigned long window) {
    Picture picture;
    XWindowAttributes a;
    if (!XGetWindowAttributes(display_, window, &a)) return picture;
    XImage* image = XGetImage(display_, window, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
    if (!image) return picture;
    picture.width = a.width;
    picture.height = a.height;
    picture.rgb.resize(static_cast<std::size_t>(a.width) * a.height * 3);
    std::uint8_t* out = picture.rgb.data();
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            *out++ = Channel(pixel, image->red_mask);
            *out++ = Channel(pixel, image->green_mask);
            *out++ = Channel(pixel, image->blue_mask);
        }
    XDestroyImage(image);
    return picture;
}

// Tries the known window first and searches for up to a second only if that fails. `window` is
// updated when another one turns up; the picture may still come back empty.
Picture XSession::CaptureOf(pid_t pid, unsigned long& window) {
    Picture picture = Capture(window);
    if (picture.width > 0) return picture;
    if (const unsigned long now = WaitForWindow(pid, std::chrono::seconds(1)); now != 0 && now != window) {
        window = now;
        Focus(window);
        picture = Capture(window);
    }
    return picture;
}

bool XSession::TakesDeleteWindow(unsigned long window) {
    const Atom deleteWindow = XInternAtom(display_, "WM_DELETE_WINDOW", False);
    Atom* protocols = nullptr;
    int count = 0;
    bool takes = false;
    if (XGetWMProtocols(display_, window, &protocols, &count)) {
        for (int i = 0; i < count; ++i) takes = takes || protocols[i] == deleteWindow;
        XFree(protocols);
    }
    return takes;
}

// Neither checks `TakesDeleteWindow` nor waits for the program to close.
void XSession::RequestClose(unsigned long window) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window, whatever events it selected.
    XSendEvent(display_, window, False, NoEventMask, &e);
    XSync(display_, False);
}

}  // namespace zorvat::testing
