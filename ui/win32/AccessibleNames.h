#pragma once

#include <windows.h>

#include <string_view>

struct IAccPropServices;

// Names and descriptions for screen readers where a control's own text does not give them (an
// edit box, a spinner, the word display's task), through Windows' annotation service. Where
// that service is missing, the controls keep what Windows infers: a button's text, an edit box's
// label just before it.
class AccessibleNames {
public:
    AccessibleNames() = default;
    ~AccessibleNames();

    AccessibleNames(const AccessibleNames&) = delete;
    AccessibleNames& operator=(const AccessibleNames&) = delete;

    // Reaches the service. Starting COM takes a while, so this waits until the window is up.
    void start();

    void setName(HWND control, std::wstring_view name);
    void setDescription(HWND control, std::wstring_view description);
    // Takes the annotations off again; a window must lose them before it is destroyed.
    void clear(HWND control);

private:
    bool comStarted_ = false;
    IAccPropServices* services_ = nullptr;
};
