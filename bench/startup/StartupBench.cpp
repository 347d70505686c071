// Launch to a visible window: the Release application beside a bare JUCE window of the same size,
// launched alternately on the display of the environment (a virtual one: run it under xvfb-run),
// each in an empty home folder of its own (so the program starts on its factory banks). A window
// counts as visible once a top-level window of the launched process is mapped and shows more than
// one colour (its first paint: the display's root is cleared to one colour before each launch, and
// the program's windows have no background of their own). The resident memory is read at that
// moment. Half a second later the window is read again: the pixels that changed since tell whether
// the first frame was the whole page or a blank one painted early.
//
//   qj7_startup_bench [rounds] [other program...]
//
// Other programs (an earlier build of the program, say) are launched in the same rounds and set
// beside the bare window as well.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{
using Clock = std::chrono::steady_clock;
constexpr auto pollInterval = std::chrono::milliseconds (5);
constexpr auto launchLimit = std::chrono::seconds (30);
constexpr auto settleTime = std::chrono::milliseconds (500);

struct Launch
{
    double ms = 0;
    double rssMb = 0;
    double peakMb = 0; // the most it held until the settled picture was read
    long changedPixels = 0;
    bool ok = false;
};

int ignoreXErrors (Display*, XErrorEvent*)
{
    return 0;
}

std::string kilobytesLine (int pid, const char* key)
{
    std::ifstream status ("/proc/" + std::to_string (pid) + "/status");
    std::string line;
    while (std::getline (status, line))
        if (line.rfind (key, 0) == 0)
            return line.substr (std::strlen (key));
    return {};
}

double megabytes (int pid, const char* key)
{
    return std::atof (kilobytesLine (pid, key).c_str()) / 1024.0;
}

long windowPid (Display* display, Window w, Atom pidAtom)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty (display, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                            &data) == Success &&
        data != nullptr)
    {
        if (type == XA_CARDINAL && format == 32 && count == 1)
            pid = (long) *reinterpret_cast<unsigned long*> (data);
        XFree (data);
    }
    return pid;
}

// The pixels of a window, or none while it cannot be read.
std::vector<std::uint32_t> windowPixels (Display* display, Window w, int width, int height)
{
    std::vector<std::uint32_t> pixels;
    XImage* image = XGetImage (display, w, 0, 0, (unsigned) width, (unsigned) height, AllPlanes, ZPixmap);
    if (image == nullptr)
        return pixels;
    pixels.reserve ((size_t) width * (size_t) height);
    for (int y = 0; y < height; ++y)
    {
        if (image->bits_per_pixel == 32)
        {
            const auto* row =
                reinterpret_cast<const std::uint32_t*> (image->data + y * image->bytes_per_line);
            pixels.insert (pixels.end(), row, row + width);
        }
        else
        {
            for (int x = 0; x < width; ++x)
                pixels.push_back ((std::uint32_t) XGetPixel (image, x, y));
        }
    }
    XDestroyImage (image);
    return pixels;
}

// The launched process's painted top-level window, if it has one yet.
bool findPaintedWindow (Display* display, int pid, Atom pidAtom, Window& found, int& width, int& height)
{
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree (display, DefaultRootWindow (display), &root, &parent, &children, &count) == 0)
        return false;
    bool painted = false;
    for (unsigned int i = 0; i < count && !painted; ++i)
    {
        XWindowAttributes attributes;
        if (XGetWindowAttributes (display, children[i], &attributes) == 0 ||
            attributes.map_state != IsViewable || attributes.width < 200 || attributes.height < 200)
            continue;
        if (windowPid (display, children[i], pidAtom) != pid)
            continue;
        const auto pixels = windowPixels (display, children[i], attributes.width, attributes.height);
        if (pixels.empty())
            continue;
        painted =
            std::any_of (pixels.begin(), pixels.end(), [&] (std::uint32_t p) { return p != pixels[0]; });
        if (painted)
        {
            found = children[i];
            width = attributes.width;
            height = attributes.height;
        }
    }
    if (children != nullptr)
        XFree (children);
    return painted;
}

std::vector<std::string> environmentWithHome (const std::string& home)
{
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e)
    {
        const std::string entry (*e);
        if (entry.rfind ("HOME=", 0) != 0 && entry.rfind ("XDG_CONFIG_HOME=", 0) != 0 &&
            entry.rfind ("XDG_DATA_HOME=", 0) != 0)
            env.push_back (entry);
    }
    env.push_back ("HOME=" + home);
    return env;
}

Launch launchOnce (Display* display, const std::string& program)
{
    Launch result;
    // One colour on the whole display, so a window that shows what lies under it counts as unpainted.
    const Window root = DefaultRootWindow (display);
    XSetWindowBackground (display, root, BlackPixel (display, DefaultScreen (display)));
    XClearWindow (display, root);
    XSync (display, False);

    char homeTemplate[] = "/tmp/qj7-startup-XXXXXX";
    if (mkdtemp (homeTemplate) == nullptr)
        return result;
    const std::string home (homeTemplate);
    auto env = environmentWithHome (home);
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back (e.data());
    envp.push_back (nullptr);

    const Atom pidAtom = XInternAtom (display, "_NET_WM_PID", False);
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0)
    {
        // The programs' own messages (no MIDI devices here) would only bury the figures.
        if (const int quiet = open ("/dev/null", O_WRONLY); quiet >= 0)
        {
            dup2 (quiet, STDOUT_FILENO);
            dup2 (quiet, STDERR_FILENO);
        }
        char* argv[] = { const_cast<char*> (program.c_str()), nullptr };
        execve (program.c_str(), argv, envp.data());
        _exit (127);
    }
    if (pid < 0)
        return result;

    Window window = 0;
    int width = 0, height = 0;
    while (Clock::now() - start < launchLimit)
    {
        if (findPaintedWindow (display, pid, pidAtom, window, width, height))
        {
            result.ms = std::chrono::duration<double, std::milli> (Clock::now() - start).count();
            result.rssMb = megabytes (pid, "VmRSS:");
            result.ok = true;
            break;
        }
        if (waitpid (pid, nullptr, WNOHANG) == pid)
            break;
        std::this_thread::sleep_for (pollInterval);
    }
    if (result.ok)
    {
        const auto first = windowPixels (display, window, width, height);
        std::this_thread::sleep_for (settleTime);
        const auto settled = windowPixels (display, window, width, height);
        result.peakMb = megabytes (pid, "VmHWM:");
        result.changedPixels = (long) width * height;
        if (first.size() == settled.size())
            result.changedPixels = (long) std::inner_product (first.begin(), first.end(), settled.begin(), 0L,
                                                              std::plus<>(), std::not_equal_to<>());
    }
    kill (pid, SIGKILL);
    waitpid (pid, nullptr, 0);
    std::error_code ignored;
    std::filesystem::remove_all (home, ignored);
    return result;
}

double median (std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort (values.begin(), values.end());
    const auto n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Series
{
    std::string name;
    std::string program;
    std::vector<Launch> launches;

    std::vector<double> field (double Launch::*member) const
    {
        std::vector<double> values;
        for (const auto& l : launches)
            if (l.ok)
                values.push_back (l.*member);
        return values;
    }
};
} // namespace

int main (int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max (1, std::atoi (argv[1])) : 9;
    std::vector<Series> all;
    all.push_back ({ "program", QJ7_STARTUP_APP, {} });
    all.push_back ({ "bare window", QJ7_STARTUP_BARE, {} });
    for (int i = 2; i < argc; ++i)
        all.push_back ({ argv[i], argv[i], {} });
    const auto& bare = all[1];

    Display* display = XOpenDisplay (nullptr);
    if (display == nullptr)
    {
        std::fprintf (stderr, "No display: run it under xvfb-run -a -s \"-screen 0 1280x1024x24\"\n");
        return 1;
    }
    XSetErrorHandler (ignoreXErrors);

    std::printf ("%d rounds, launch to a painted window (poll every %d ms)\n", rounds,
                 (int) pollInterval.count());
    for (int round = 0; round < rounds; ++round)
    {
        // In turn from a different one each round, so none always starts on a machine another has
        // just warmed.
        for (size_t k = 0; k < all.size(); ++k)
        {
            auto& series = all[(k + (size_t) round) % all.size()];
            const auto launch = launchOnce (display, series.program);
            series.launches.push_back (launch);
            if (launch.ok)
                std::printf ("  %-12s %7.1f ms  %6.1f MB resident  %6.1f MB peak  %ld pixels changed after\n",
                             series.name.c_str(), launch.ms, launch.rssMb, launch.peakMb,
                             launch.changedPixels);
            else
                std::printf ("  %-12s no window within %d s\n", series.name.c_str(),
                             (int) launchLimit.count());
            std::fflush (stdout);
        }
    }
    XCloseDisplay (display);

    bool allShown = true;
    const double bareMs = median (bare.field (&Launch::ms));
    std::printf ("medians of %d launches each:\n", rounds);
    for (const auto& series : all)
    {
        const double ms = median (series.field (&Launch::ms));
        std::printf ("  %-12s %7.1f ms to a visible window, ratio to the bare window %.2f; resident %.1f MB "
                     "then, %.1f MB at most within %d ms\n",
                     series.name.c_str(), ms, bareMs > 0 ? ms / bareMs : 0.0,
                     median (series.field (&Launch::rssMb)), median (series.field (&Launch::peakMb)),
                     (int) settleTime.count());
        allShown = allShown && series.field (&Launch::ms).size() == series.launches.size();
    }
    return allShown ? 0 : 1;
}
