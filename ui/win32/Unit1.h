#pragma once

#include <windows.h>

// The exercise's one window (being written).
class TForm1 {
public:
    static int run(HINSTANCE instance);
};
