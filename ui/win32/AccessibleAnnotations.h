#pragma once

#include <windows.h>

#include <string_view>

struct IAccPropServices;

// Names, descriptions and roles for screen readers where a control's own text and class do not
// give them (an edit box, a spinner, the word display's task, a message box's kind), through
// Windows' annotation service. Where that service is missing, the controls keep what Windows
// infers: a button's text, an edit box's label just before it, a window's text.
class AccessibleAnnotations {
public:
    AccessibleAnnotations() = default;
    ~AccessibleAnnotations();

    AccessibleAnnotations(const AccessibleAnnotations&) = delete;
    AccessibleAnnotations& operator=(const AccessibleAnnotations&) = delete;

    // Reaches the service. Starting COM takes a while, so this waits until the window is up.
    void start();

    void setName(HWND control, std::wstring_view name);
    void setDescription(HWND control, std::wstring_view description);
    // One of the ROLE_SYSTEM_ roles.
    void setRole(HWND control, long role);
    // Takes the annotations off again; a window must lose them before it is destroyed.
    void clear(HWND control);

private:
    bool comStarted_ = false;
    IAccPropServices* services_ = nullptr;
};
