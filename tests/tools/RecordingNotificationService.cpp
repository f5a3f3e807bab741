// A stand-in for the desktop's notification service in tests: owns org.freedesktop.Notifications on the
// session bus and writes each Notify call as one line to the file given as its argument:
//     <unix time in milliseconds> TAB <icon> TAB <summary> TAB <body>
// It prints "ready" on stdout once it owns the name, and runs until SIGTERM.

#include <chrono>
#include <cstdio>
#include <gio/gio.h>
#include <glib-unix.h>

namespace {

// GDBus checks incoming calls against this description before it calls OnCall, which can therefore
// unpack the eight inputs of Notify without testing their types.
constexpr const char* kInterface = R"(<node>
  <interface name="org.freedesktop.Notifications">
    <method name="Notify">
      <arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
      <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
      <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/><arg type="u" direction="out"/>
    </method>
    <method name="GetCapabilities"><arg type="as" direction="out"/></method>
    <method name="GetServerInformation">
      <arg type="s" direction="out"/><arg type="s" direction="out"/><arg type="s" direction="out"/>
      <arg type="s" direction="out"/>
    </method>
    <method name="CloseNotification"><arg type="u" direction="in"/></method>
  </interface>
</node>)";

FILE* g_out = nullptr;
// Incremented before each reply, so the first notification gets id 1 and 0 is not the first id
// handed out.
unsigned g_lastId = 0;
// Set in main before the name is requested, because OnBus takes its first interface from here.
GDBusNodeInfo* g_node = nullptr;

void OnCall(GDBusConnection*, const char*, const char*, const char*, const char* method, GVariant* parameters,
            GDBusMethodInvocation* invocation, gpointer) {
    if (g_strcmp0(method, "Notify") == 0) {
        const char* app = nullptr;
        guint32 replaces = 0;
        const char* icon = nullptr;
        const char* summary = nullptr;
        const char* body = nullptr;
        // The "&s" items borrow their text from `parameters`, so nothing is freed and the pointers
        // must not outlive the call. The three null pointers skip the actions, the hints and the
        // timeout.
        g_variant_get(parameters, "(&su&s&s&s@as@a{sv}i)", &app, &replaces, &icon, &summary, &body, nullptr,
                      nullptr, nullptr);
        const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
        std::fprintf(g_out, "%lld\t%s\t%s\t%s\n", static_cast<long long>(now), icon, summary, body);
        // Flushed before the reply is sent, so a caller that has its id can already find the line
        // in the file.
        std::fflush(g_out);
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", ++g_lastId));
    } else if (g_strcmp0(method, "GetCapabilities") == 0) {
        const char* caps[] = {"body", nullptr};
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(^as)", caps));
    } else if (g_strcmp0(method, "GetServerInformation") == 0) {
        g_dbus_method_invocation_return_value(
            invocation, g_variant_new("(ssss)", "recorder", "talvorn-tests", "1", "1.2"));
    } else {
        // CloseNotification ends up here. It has no output, so a null value serves as the empty
        // reply, and without one the caller would wait for its timeout.
        g_dbus_method_invocation_return_value(invocation, nullptr);
    }
}

// Runs once the bus is connected but before the name is requested, so the object is already in
// place when clients see the name.
void OnBus(GDBusConnection* connection, const char*, gpointer) {
    static const GDBusInterfaceVTable vtable = {OnCall, nullptr, nullptr, {}};
    g_dbus_connection_register_object(connection, "/org/freedesktop/Notifications", g_node->interfaces[0],
                                      &vtable, nullptr, nullptr, nullptr);
}

void OnName(GDBusConnection*, const char*, gpointer) {
    std::puts("ready");
    // Stdout into a pipe is fully buffered; without the flush a parent process waiting for the
    // line would not see it.
    std::fflush(stdout);
}

// GLib also calls this when no bus connection could be made, so the main loop ends in that case
// too.
void OnLost(GDBusConnection*, const char*, gpointer loop) {
    std::fputs("recording service: the name could not be owned\n", stderr);
    g_main_loop_quit(static_cast<GMainLoop*>(loop));
}

gboolean OnSignal(gpointer loop) {
    g_main_loop_quit(static_cast<GMainLoop*>(loop));
    return G_SOURCE_REMOVE;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: recording-notification-service FILE\n", stderr);
        return 2;
    }
    // Append mode keeps the lines of an earlier run on the same file.
    g_out = std::fopen(argv[1], "a");
    if (g_out == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    g_node = g_dbus_node_info_new_for_xml(kInterface, nullptr);
    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    // GLib runs OnSignal from the main loop and not in signal context, so it may quit the loop,
    // and main then goes on to close the file.
    g_unix_signal_add(SIGTERM, OnSignal, loop);
    g_bus_own_name(G_BUS_TYPE_SESSION, "org.freedesktop.Notifications", G_BUS_NAME_OWNER_FLAGS_NONE, OnBus,
                   OnName, OnLost, loop, nullptr);
    g_main_loop_run(loop);
    std::fclose(g_out);
    return 0;
}
