// Starts a program as a Wayland compositor starts its helpers: connected already, with the
// connection's socket handed over in WAYLAND_SOCKET and no WAYLAND_DISPLAY to find another.
// The program takes this process's place, so its process id is the one the caller started.
//
// Usage: wayland_launch_on_socket SOCKET_PATH PROGRAM [ARGUMENT...]

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fputs("usage: wayland_launch_on_socket SOCKET_PATH PROGRAM [ARGUMENT...]\n", stderr);
        return 2;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (std::strlen(argv[1]) >= sizeof address.sun_path) {
        std::fprintf(stderr, "socket path too long: %s\n", argv[1]);
        return 2;
    }
    std::strcpy(address.sun_path, argv[1]);
    // Without SOCK_CLOEXEC: the program is to inherit it.
    const int connection = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (connection < 0 ||
        ::connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        std::fprintf(stderr, "cannot connect to %s: %s\n", argv[1], std::strerror(errno));
        return 1;
    }
    ::unsetenv("WAYLAND_DISPLAY");
    ::setenv("WAYLAND_SOCKET", std::to_string(connection).c_str(), 1);
    ::execv(argv[2], argv + 2);
    std::fprintf(stderr, "cannot start %s: %s\n", argv[2], std::strerror(errno));
    return 1;
}
