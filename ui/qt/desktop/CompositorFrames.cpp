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

bool compositorDrawsFrames(wl_display* connection)
{
    if (!connection)
        return false;
    wl_event_queue* queue = wl_display_create_queue(connection);
    auto* onQueue = static_cast<wl_display*>(wl_proxy_create_wrapper(connection));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(onQueue), queue);
    wl_registry* registry = wl_display_get_registry(onQueue);
    wl_proxy_wrapper_destroy(onQueue);
    bool drawsFrames = false;
    wl_registry_add_listener(registry, &registryListener, &drawsFrames);
    // The compositor lists every global before it answers the round trip.
    const bool answered = wl_display_roundtrip_queue(connection, queue) >= 0;
    wl_registry_destroy(registry);
    wl_event_queue_destroy(queue);
    return answered && drawsFrames;
}
