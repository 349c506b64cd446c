// Resource ids shared by the program's resource script and its Win32 code.
#pragma once

// The application icon: the window's and the taskbar's, and the one Explorer shows.
#define IDI_ORMIQUANTA 1
