#include "CompositorFrames.h"

#include <wayland-client.h>

#include <cstring>

namespace {

// The two ways a compositor offers to draw a program's frame: the standard protocol and KDE's
// older one, which some compositors still offer alone.
constexpr const char* frameProtocols[] = {"zxdg_decoration_manager_v1",
                                          "org_kde_kwin_server_decoration_manager"};

void noteGlobal(void* data, wl_registry* /*registry*/, uint32_t /*name*/, const char* interface,
                uint32_t /*version*/)
{
    for (const char* protocol : frameProtocols)
        if (std::strcmp(interface, protocol) == 0)
            *static_cast<bool*>(data) = true;
}

void ignoreRemovedGlobal(void* /*data*/, wl_registry* /*registry*/, uint32_t /*name*/)
{
}

constexpr wl_registry_listener registryListener{&noteGlobal, &ignoreRemovedGlobal};

} // namespace

bool waylandCompositorDrawsFrames()
{
    wl_display* display = wl_display_connect(nullptr);
    if (!display)
        return false;
    bool drawsFrames = false;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, &drawsFrames);
    wl_display_roundtrip(display);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return drawsFrames;
}
