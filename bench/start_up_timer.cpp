// Times the program's start-up as a user sees it: from starting the program
// to its window on the X display, mapped and then painted (the group list is
// filled on the way, when the window is first shown). Each start is ended
// once its window is painted; the first start only warms the caches.
//
//   start_up_timer PROGRAM [STARTS]
//
// DISPLAY names the X server (tools/measure_window.sh starts a private
// one). Prints each start's times and the median, least and largest of the
// warm ones, in milliseconds of the wall clock.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr const char* kWindowTitle = "Beugungsbilder";
constexpr double kGiveUpSeconds = 20;

// A window may go between an event and the request about it.
int IgnoreError(Display*, XErrorEvent*)
{
    return 0;
}

double Now()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

bool HasTitle(Display* display, Window window)
{
    char* name = nullptr;
    if (!XFetchName(display, window, &name) || !name)
        return false;
    const bool same = std::strcmp(name, kWindowTitle) == 0;
    XFree(name);
    return same;
}

// A window not yet painted is one colour (its background, or black); the
// painted window shows its controls and their texts in many.
bool Painted(Display* display, Window window)
{
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return false;
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image)
        return false;
    std::set<unsigned long> colours;
    for (int y = 0; y < image->height && colours.size() < 3; y += 2)
        for (int x = 0; x < image->width && colours.size() < 3; ++x)
            colours.insert(XGetPixel(image, x, y));
    XDestroyImage(image);
    return colours.size() >= 3;
}

struct Start {
    double mapped = -1, painted = -1;  // seconds after the start
    double processor = -1;  // the program's processor time, to its end just after the paint
};

Start TimeOneStart(Display* display, const char* program)
{
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, True);

    Start start;
    const double begin = Now();
    const pid_t child = fork();
    if (child == 0) {
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    if (child < 0)
        return start;

    Window window = 0;
    while (Now() - begin < kGiveUpSeconds && start.painted < 0) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !window && HasTitle(display, event.xmap.window)) {
                window = event.xmap.window;
                start.mapped = Now() - begin;
            }
        }
        if (window && Painted(display, window))
            start.painted = Now() - begin;
        else
            usleep(500);
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            std::fprintf(stderr, "the program ended before its window was painted\n");
            return start;
        }
    }
    kill(child, SIGKILL);
    rusage usage{};
    if (wait4(child, nullptr, 0, &usage) == child)
        start.processor = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                          static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    XSelectInput(display, root, NoEventMask);
    return start;
}

void PrintSummary(const char* what, std::vector<double> seconds)
{
    if (seconds.empty())
        return;
    std::sort(seconds.begin(), seconds.end());
    const std::size_t n = seconds.size();
    const double median = n % 2 ? seconds[n / 2] : (seconds[n / 2 - 1] + seconds[n / 2]) / 2;
    std::printf("%-22s median %6.1f ms, least %6.1f ms, largest %6.1f ms (%zu warm starts)\n", what, median * 1e3,
                seconds.front() * 1e3, seconds.back() * 1e3, n);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM [STARTS]\n", argv[0]);
        return 2;
    }
    const int starts = argc > 2 ? std::max(2, std::atoi(argv[2])) : 11;
    XSetErrorHandler(IgnoreError);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no X display (DISPLAY=%s)\n", std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "");
        return 1;
    }
    std::vector<double> mapped, painted, processor;
    for (int i = 0; i < starts; ++i) {
        const Start start = TimeOneStart(display, argv[1]);
        if (start.painted < 0) {
            std::fprintf(stderr, "start %d: no painted window within %g s\n", i, kGiveUpSeconds);
            return 1;
        }
        std::printf("start %2d: window mapped after %6.1f ms, painted after %6.1f ms, processor time %6.1f ms%s\n", i,
                    start.mapped * 1e3, start.painted * 1e3, start.processor * 1e3,
                    i == 0 ? " (warms the caches, not counted)" : "");
        if (i > 0) {
            mapped.push_back(start.mapped);
            painted.push_back(start.painted);
            processor.push_back(start.processor);
        }
    }
    PrintSummary("window mapped:", mapped);
    PrintSummary("window painted:", painted);
    PrintSummary("processor time:", processor);
    XCloseDisplay(display);
    return 0;
}
