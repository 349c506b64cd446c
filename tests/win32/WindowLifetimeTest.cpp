#include "Application.h"
#include "FailureMessage.h"
#include "MessageDialog.h"
#include "MessageTextView.h"
#include "Unit1.h"
#include "WindowUnderTest.h"

#include "resource.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <atomic>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

// Fails the creation of every window of one class on this thread, as a system short of
// resources may: a CBT hook that refuses it.
class FailedCreation {
public:
    explicit FailedCreation(const wchar_t* windowClass)
    {
        failing_ = windowClass;
        hook_ = SetWindowsHookExW(WH_CBT, &FailedCreation::refuse, nullptr, GetCurrentThreadId());
    }
    ~FailedCreation()
    {
        UnhookWindowsHookEx(hook_);
        failing_ = nullptr;
    }
    FailedCreation(const FailedCreation&) = delete;
    FailedCreation& operator=(const FailedCreation&) = delete;

    bool hooked() const { return hook_ != nullptr; }

private:
    static LRESULT CALLBACK refuse(int code, WPARAM wParam, LPARAM lParam)
    {
        if (code == HCBT_CREATEWND && failing_) {
            const wchar_t* name = reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs->lpszClass;
            if (!IS_INTRESOURCE(name) && lstrcmpiW(name, failing_) == 0)
                return 1;
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static inline const wchar_t* failing_ = nullptr;
    HHOOK hook_ = nullptr;
};

struct ClassCount {
    const wchar_t* windowClass;
    int found = 0;
};

BOOL CALLBACK countIfOfClass(HWND window, LPARAM data)
{
    auto* count = reinterpret_cast<ClassCount*>(data);
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    if (lstrcmpiW(name, count->windowClass) == 0)
        ++count->found;
    return TRUE;
}

// This thread's windows of `windowClass`, top-level ones and their children.
int windowsOfClass(const wchar_t* windowClass)
{
    ClassCount count{windowClass};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM data) -> BOOL {
            countIfOfClass(window, data);
            EnumChildWindows(window, &countIfOfClass, data);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count.found;
}

const shell::ErrorMessage failure{u"'x' is not a valid integer value.", 1, 1};

} // namespace

struct FailedControlCase {
    const char* name;
    const wchar_t* failingClass;
    bool inTheBox; // else in the main window
    // The main window made owned by the taskbar entry's, or on its own, as the program makes it.
    bool owned = true;
};

class FailedControl : public testing::TestWithParam<FailedControlCase> {};

// A window whose control cannot be created is not made at all: nothing of it is left behind,
// where its handlers would run on an object that is gone.
TEST_P(FailedControl, LeavesNoWindowBehind)
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    Application application(instance);
    {
        const FailedCreation failing(GetParam().failingClass);
        ASSERT_TRUE(failing.hooked());
        if (GetParam().inTheBox)
            EXPECT_THROW(MessageDialog::showError(failure, nullptr), std::runtime_error);
        else
            EXPECT_THROW(TForm1(instance, GetParam().owned ? application.window() : nullptr),
                         std::runtime_error);
    }
    EXPECT_EQ(windowsOfClass(TForm1::className), 0);
    EXPECT_EQ(windowsOfClass(MessageDialog::className), 0);
    EXPECT_EQ(windowsOfClass(MessageTextView::className), 0);
    // Whatever messages are still to come find no object behind a window.
    pumpFor(std::chrono::milliseconds(50));
}

INSTANTIATE_TEST_SUITE_P(WindowLifetime, FailedControl,
                         testing::Values(FailedControlCase{"the_speed_field", L"EDIT", false},
                                         FailedControlCase{"the_speed_field_of_the_unowned_window",
                                                           L"EDIT", false, false},
                                         FailedControlCase{"the_spinner", UPDOWN_CLASSW, false},
                                         FailedControlCase{"the_box_text",
                                                           MessageTextView::className, true},
                                         FailedControlCase{"the_OK_button", L"BUTTON", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Without its taskbar entry's window the program cannot be shown or ended: a failure, which the
// failure net reports, never an object whose window is nothing.
TEST(WindowLifetime, ATaskbarEntryThatCannotBeMadeIsReportedAsAFailure)
{
    std::optional<shell::ErrorMessage> reported;
    {
        const FailedCreation failing(Application::className);
        ASSERT_TRUE(failing.hooked());
        shell::runHandler([] { const Application application(GetModuleHandleW(nullptr)); },
                          [&](const shell::ErrorMessage& failure) { reported = failure; });
    }
    ASSERT_TRUE(reported.has_value()) << "the taskbar entry's window was taken as made";
    EXPECT_EQ(reported->text, u"The program's taskbar entry could not be created.");
    EXPECT_EQ(windowsOfClass(Application::className), 0);
}

// A box opened over no window is owned by this program's window, if any: never by another
// program's window that happens to have the same class name.
TEST(WindowLifetime, ABoxOverNoWindowIsNotOwnedByAStrangersWindow)
{
    {
        // The class is registered by the program's first window.
        const WindowUnderTest registering;
    }
    ASSERT_EQ(windowsOfClass(TForm1::className), 0);
    std::atomic<HWND> strangerOwner = nullptr;
    std::atomic<HWND> stranger = nullptr;
    std::atomic<DWORD> strangerThread = 0;
    const HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    struct Shared {
        std::atomic<HWND>& owner;
        std::atomic<HWND>& form;
        std::atomic<DWORD>& thread;
        HANDLE ready;
    } shared{strangerOwner, stranger, strangerThread, ready};
    // Another program's window of the same class, owned by a window of its own: here on a
    // thread of its own, which no search of this thread's windows sees.
    const HANDLE thread = CreateThread(
        nullptr, 0,
        [](void* data) -> DWORD {
            auto* shared = static_cast<Shared*>(data);
            const HINSTANCE instance = GetModuleHandleW(nullptr);
            const HWND owner = CreateWindowExW(0, L"STATIC", L"stranger", WS_POPUP, 0, 0, 0, 0,
                                               nullptr, nullptr, instance, nullptr);
            const HWND form = CreateWindowExW(0, TForm1::className, L"stranger's form", WS_POPUP, 0,
                                              0, 0, 0, owner, nullptr, instance, nullptr);
            shared->owner = owner;
            shared->form = form;
            shared->thread = GetCurrentThreadId();
            SetEvent(shared->ready);
            MSG message;
            while (GetMessageW(&message, nullptr, 0, 0) > 0)
                DispatchMessageW(&message);
            DestroyWindow(form);
            DestroyWindow(owner);
            return 0;
        },
        &shared, 0, nullptr);
    ASSERT_TRUE(thread);
    ASSERT_EQ(WaitForSingleObject(ready, 5000), WAIT_OBJECT_0);
    ASSERT_TRUE(stranger.load());

    BoxCatcher boxes;
    MessageDialog::showError(failure, nullptr);

    PostThreadMessageW(strangerThread, WM_QUIT, 0, 0);
    WaitForSingleObject(thread, 5000);
    CloseHandle(thread);
    CloseHandle(ready);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes().front().owner, nullptr);
}

// The program ends in the order opposite to its start: the taskbar entry's window, made after the
// window and adopting it, goes first and takes the window with it. The window's object, still
// there, finds its window gone and has nothing left to destroy.
TEST(WindowLifetime, TheTaskbarEntryGoingFirstTakesTheAdoptedWindowWithIt)
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    {
        TForm1 form(instance, nullptr);
        form.show();
        {
            Application application(instance);
            application.adoptMainWindow(form.handle());
            EXPECT_EQ(GetWindow(form.handle(), GW_OWNER), application.window());
            EXPECT_TRUE(IsWindowVisible(application.window()));
        }
        EXPECT_EQ(form.handle(), nullptr);
        EXPECT_EQ(windowsOfClass(TForm1::className), 0);
    }
    EXPECT_EQ(windowsOfClass(Application::className), 0);
    // What the window posted before it went (its first activation's message, the end of the
    // loop) finds no window and no object; the end of the loop must not reach the next test.
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        if (message.message != WM_QUIT)
            DispatchMessageW(&message);
}

// The taskbar entry's small icon is loaded as a shared one: Windows keeps one copy, where a
// private copy made at every start would be left behind by all but the first.
TEST(WindowLifetime, TheApplicationsSmallIconIsTheSharedOne)
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    const auto shared = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_ORMIQUANTA),
                                                      IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                      GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    ASSERT_TRUE(shared);
    for (int start = 0; start < 2; ++start) {
        const Application application(instance);
        EXPECT_EQ(reinterpret_cast<HICON>(GetClassLongPtrW(application.window(), GCLP_HICONSM)),
                  shared);
    }
}
