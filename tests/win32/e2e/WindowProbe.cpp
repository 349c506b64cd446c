// Looks at another program's windows from the Windows side, for the end-to-end tests: what a
// window holds, what the screen shows in its word area over time, and the screen as a picture.
// Run beside the program under test, on the same desktop. Output is UTF-8, one record a line,
// tab-separated; text fields have tabs and line breaks escaped.
//
//   WindowProbe controls CLASS
//       The first shown top-level window of window class CLASS:
//         window  handle class title client-x,y client-width,height frame-l,t,r,b
//         child   handle class text text-length x,y,width,height style visible focused
//                 (one per child window, places in the parent's client area; a text of more
//                 than 300 characters shows its first and last 150 with "..." between)
//         focus   handle class (the keyboard focus of the window's thread, or 0)
//       Exit status 1 if there is no such window.
//   WindowProbe watch MILLISECONDS CLASS
//       Samples the word area of the first shown window of CLASS every few milliseconds for
//       that long and prints a line each time what it shows changes:
//         unix-time-ms ink ink-pixels signature
//       ink is the ink colour of the word as R,G,B, the one of the word inks with the most
//       pixels, or "none" for an empty area; signature hashes every pixel seen. Parts covered
//       by windows in front are left out. A line "# ready unix-time-ms" comes first.
//   WindowProbe screenshot FILE.png
//       The whole screen as an RGB PNG.
#include "WindowFields.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

namespace {

void write(const std::string& text)
{
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), static_cast<DWORD>(text.size()),
              &written, nullptr);
}

int usage()
{
    write("usage: WindowProbe controls CLASS | watch MILLISECONDS CLASS | screenshot FILE.png\n");
    return 2;
}

// A window's text, also another process's: WM_GETTEXT crosses processes, GetWindowText not.
std::wstring textOf(HWND window)
{
    const LRESULT length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT copied =
        SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(copied));
    return text;
}

std::string shortened(const std::wstring& text)
{
    if (text.size() <= 300)
        return field(text);
    return field(text.substr(0, 150)) + "..." + field(text.substr(text.size() - 150));
}

std::string rectText(const RECT& rect)
{
    return std::to_string(rect.left) + ',' + std::to_string(rect.top) + ',' +
           std::to_string(rect.right) + ',' + std::to_string(rect.bottom);
}

HWND findShown(const std::wstring& windowClass)
{
    struct Search {
        const std::wstring* windowClass;
        HWND found;
    } search{&windowClass, nullptr};
    EnumWindows(
        [](HWND window, LPARAM parameter) {
            auto& search = *reinterpret_cast<Search*>(parameter);
            if (IsWindowVisible(window) && className(window) == *search.windowClass) {
                search.found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

int controls(const std::wstring& windowClass)
{
    const HWND window = findShown(windowClass);
    if (!window) {
        write("no shown window of class " + utf8(windowClass) + "\n");
        return 1;
    }
    RECT client{};
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    RECT frame{};
    GetWindowRect(window, &frame);
    std::string out = "window\t" + handle(window) + '\t' + field(className(window)) + '\t' +
                      field(textOf(window)) + '\t' + std::to_string(origin.x) + ',' +
                      std::to_string(origin.y) + '\t' + std::to_string(client.right) + ',' +
                      std::to_string(client.bottom) + '\t' + rectText(frame) + '\n';

    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &thread);

    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT rect{};
        GetWindowRect(child, &rect);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
        const std::wstring text = textOf(child);
        out += "child\t" + handle(child) + '\t' + field(className(child)) + '\t' + shortened(text) +
               '\t' + std::to_string(text.size()) + '\t' + std::to_string(rect.left) + ',' +
               std::to_string(rect.top) + ',' + std::to_string(rect.right - rect.left) + ',' +
               std::to_string(rect.bottom - rect.top) + '\t' +
               hex(static_cast<ULONG_PTR>(GetWindowLongPtrW(child, GWL_STYLE))) + '\t' +
               (IsWindowVisible(child) ? "1" : "0") + '\t' +
               (child == thread.hwndFocus ? "1" : "0") + '\n';
    }
    out += "focus\t" + handle(thread.hwndFocus) + '\t' +
           (thread.hwndFocus ? field(className(thread.hwndFocus)) : std::string()) + '\n';
    write(out);
    return 0;
}

long long unixMilliseconds()
{
    FILETIME now{};
    GetSystemTimePreciseAsFileTime(&now);
    const auto ticks =
        (static_cast<unsigned long long>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    return static_cast<long long>((ticks - 116444736000000000ULL) / 10000);
}

// A part of the screen, read back as 32-bit pixels (blue, green, red, unused), top row first.
class ScreenGrab {
public:
    ScreenGrab(int width, int height)
        : width_(width)
        , height_(height)
        , screen_(GetDC(nullptr))
        , memory_(CreateCompatibleDC(screen_))
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        bitmap_ = CreateDIBSection(memory_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        pixels_ = static_cast<const std::uint32_t*>(bits);
        old_ = SelectObject(memory_, bitmap_);
    }
    ~ScreenGrab()
    {
        SelectObject(memory_, old_);
        DeleteObject(bitmap_);
        DeleteDC(memory_);
        ReleaseDC(nullptr, screen_);
    }
    ScreenGrab(const ScreenGrab&) = delete;
    ScreenGrab& operator=(const ScreenGrab&) = delete;

    bool take(int left, int top)
    {
        const bool taken = BitBlt(memory_, 0, 0, width_, height_, screen_, left, top, SRCCOPY);
        GdiFlush();
        return taken;
    }
    // 0xRRGGBB at X, Y of the part.
    std::uint32_t at(int x, int y) const
    {
        return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                       static_cast<std::size_t>(x)] &
               0xFFFFFF;
    }

private:
    int width_;
    int height_;
    HDC screen_;
    HDC memory_;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
    const std::uint32_t* pixels_ = nullptr;
};

// The word inks, as 0xRRGGBB: blue, red, white, black, green, yellow, gray.
constexpr std::array<std::uint32_t, 7> inks{0x0000FF, 0xFF0000, 0xFFFFFF, 0x000000,
                                            0x008000, 0xFFFF00, 0x808080};

std::string colourText(std::uint32_t colour)
{
    return std::to_string(colour >> 16) + ',' + std::to_string((colour >> 8) & 0xFF) + ',' +
           std::to_string(colour & 0xFF);
}

// The word area in screen pixels: the word display's place in the window's layout (client
// 9,41, 383 x 247 of 400 x 297), scaled as the client area is, less a pixel on each side.
RECT wordArea(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    const auto scaleX = [&](int x) { return origin.x + x * client.right / 400; };
    const auto scaleY = [&](int y) { return origin.y + y * client.bottom / 297; };
    return RECT{scaleX(9) + 1, scaleY(41) + 1, scaleX(9 + 383) - 1, scaleY(41 + 247) - 1};
}

// The shown windows in front of WINDOW, which may cover part of it.
std::vector<RECT> windowsInFront(HWND window)
{
    std::vector<RECT> covers;
    for (HWND above = GetWindow(window, GW_HWNDPREV); above;
         above = GetWindow(above, GW_HWNDPREV)) {
        RECT rect{};
        if (IsWindowVisible(above) && GetWindowRect(above, &rect) && rect.right > rect.left &&
            rect.bottom > rect.top)
            covers.push_back(rect);
    }
    return covers;
}

int watch(long long milliseconds, const std::wstring& windowClass)
{
    const HWND window = findShown(windowClass);
    if (!window) {
        write("no shown window of class " + utf8(windowClass) + "\n");
        return 1;
    }
    const RECT area = wordArea(window);
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    ScreenGrab grab(width, height);

    const long long start = unixMilliseconds();
    write("# ready " + std::to_string(start) + "\n");
    std::uint64_t last = 0;
    int samples = 0;
    for (long long now = start; now - start < milliseconds; now = unixMilliseconds()) {
        ++samples;
        const std::vector<RECT> covers = windowsInFront(window);
        if (!grab.take(area.left, area.top)) {
            write("# the screen cannot be read\n");
            return 1;
        }
        std::array<long, inks.size()> counts{};
        std::uint64_t signature = 14695981039346656037ULL;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const POINT place{area.left + x, area.top + y};
                bool covered = false;
                for (const RECT& cover : covers)
                    covered = covered || PtInRect(&cover, place);
                if (covered)
                    continue;
                const std::uint32_t colour = grab.at(x, y);
                signature = (signature ^ colour) * 1099511628211ULL;
                for (std::size_t i = 0; i < inks.size(); ++i)
                    counts[i] += colour == inks[i];
            }
        }
        // The background, the window's face, fills most of the area whatever the word; an
        // ink needs a few pixels to count, as a word's strokes have hundreds.
        std::size_t best = inks.size();
        for (std::size_t i = 0; i < inks.size(); ++i)
            if (counts[i] >= 20 && counts[i] < width * height / 2 &&
                (best == inks.size() || counts[i] > counts[best]))
                best = i;
        if (signature != last) {
            last = signature;
            write(std::to_string(now) + '\t' +
                  (best == inks.size() ? std::string("none") : colourText(inks[best])) + '\t' +
                  std::to_string(best == inks.size() ? 0 : counts[best]) + '\t' + hex(signature) +
                  '\n');
        }
        Sleep(5);
    }
    write("# " + std::to_string(samples) + " samples\n");
    return 0;
}

// PNG, uncompressed: zlib's stored blocks inside, so no compressor is needed.
class PngWriter {
public:
    static bool save(const std::wstring& path, int width, int height,
                     const std::vector<std::uint8_t>& rgbRows)
    {
        std::vector<std::uint8_t> raw;
        const std::size_t stride = static_cast<std::size_t>(width) * 3;
        for (int y = 0; y < height; ++y) {
            raw.push_back(0); // no filter
            const auto row = rgbRows.begin() + static_cast<std::ptrdiff_t>(y * stride);
            raw.insert(raw.end(), row, row + static_cast<std::ptrdiff_t>(stride));
        }
        std::vector<std::uint8_t> zlib{0x78, 0x01};
        for (std::size_t at = 0; at < raw.size(); at += 65535) {
            const std::size_t size = std::min<std::size_t>(65535, raw.size() - at);
            zlib.push_back(at + size == raw.size() ? 1 : 0);
            zlib.push_back(static_cast<std::uint8_t>(size));
            zlib.push_back(static_cast<std::uint8_t>(size >> 8));
            zlib.push_back(static_cast<std::uint8_t>(~size));
            zlib.push_back(static_cast<std::uint8_t>(~size >> 8));
            zlib.insert(zlib.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                        raw.begin() + static_cast<std::ptrdiff_t>(at + size));
        }
        std::uint32_t a = 1, b = 0;
        for (const std::uint8_t byte : raw) {
            a = (a + byte) % 65521;
            b = (b + a) % 65521;
        }
        big(zlib, (b << 16) | a);

        std::vector<std::uint8_t> header;
        big(header, static_cast<std::uint32_t>(width));
        big(header, static_cast<std::uint32_t>(height));
        header.insert(header.end(), {8, 2, 0, 0, 0}); // 8-bit RGB

        std::vector<std::uint8_t> file{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        chunk(file, "IHDR", header);
        chunk(file, "IDAT", zlib);
        chunk(file, "IEND", {});

        const HANDLE out = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                       FILE_ATTRIBUTE_NORMAL, nullptr);
        if (out == INVALID_HANDLE_VALUE)
            return false;
        DWORD written = 0;
        const bool done =
            WriteFile(out, file.data(), static_cast<DWORD>(file.size()), &written, nullptr) &&
            written == file.size();
        CloseHandle(out);
        return done;
    }

private:
    static void big(std::vector<std::uint8_t>& out, std::uint32_t value)
    {
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back(static_cast<std::uint8_t>(value >> shift));
    }

    static void chunk(std::vector<std::uint8_t>& file, const char* type,
                      const std::vector<std::uint8_t>& data)
    {
        big(file, static_cast<std::uint32_t>(data.size()));
        const std::size_t start = file.size();
        file.insert(file.end(), type, type + 4);
        file.insert(file.end(), data.begin(), data.end());
        std::uint32_t crc = 0xFFFFFFFF;
        for (std::size_t i = start; i < file.size(); ++i) {
            crc ^= file[i];
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
        }
        big(file, ~crc);
    }
};

int screenshot(const std::wstring& path)
{
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    ScreenGrab grab(width, height);
    if (!grab.take(0, 0)) {
        write("the screen cannot be read\n");
        return 1;
    }
    std::vector<std::uint8_t> rgb;
    rgb.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t colour = grab.at(x, y);
            rgb.insert(rgb.end(),
                       {static_cast<std::uint8_t>(colour >> 16),
                        static_cast<std::uint8_t>(colour >> 8), static_cast<std::uint8_t>(colour)});
        }
    }
    if (!PngWriter::save(path, width, height, rgb)) {
        write("cannot write " + utf8(path) + "\n");
        return 1;
    }
    return 0;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    // Places in the screen's own pixels, whatever the resolution set.
    SetProcessDPIAware();
    const std::wstring command = argc > 1 ? argv[1] : L"";
    if (command == L"controls" && argc == 3)
        return controls(argv[2]);
    if (command == L"watch" && argc == 4)
        return watch(std::wcstoll(argv[2], nullptr, 10), argv[3]);
    if (command == L"screenshot" && argc == 3)
        return screenshot(argv[2]);
    return usage();
}
