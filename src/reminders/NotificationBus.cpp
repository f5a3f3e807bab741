/*
 * Shows desktop notifications over the session bus and tracks whether a service owns the
 * notification name. Connect has to succeed first: it opens the connection and starts a name
 * watch, whose callbacks run from the GLib main loop, set the state flags and then tell the owner.
 * Notify relies on those flags, so it refuses until the loop has delivered the first appearance.
 * The call itself is synchronous and holds the caller until a reply, an error or the timeout.
 */
#include "reminders/NotificationBus.h"

#include <filesystem>
#include <gio/gio.h>
#include <utility>
#include <vector>

namespace Talvorn::Reminders {

namespace {

constexpr const char* kName = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
// Notify answers at once on a working desktop; a service that hangs must not hold the reminders back.
constexpr int kCallTimeoutMs = 5000;

// The app's icon for its small icon names: the installed picture beside the program
// (<prefix>/share/icons/...), else the source tree's when it runs from a build folder, else the icon
// theme's name, which an installed desktop entry provides.
std::string AppIcon() {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    std::vector<std::filesystem::path> candidates;
    if (!error) {
        // Two steps up from the program file give the prefix: /usr/bin/x leads to /usr, then
        // /usr/share/icons/...
        candidates.push_back(exe.parent_path().parent_path() /
                             "share/icons/hicolor/scalable/apps/talvorn.svg");
    }
    candidates.emplace_back(TALVORN_SOURCE_ICON);
    for (const std::filesystem::path& candidate : candidates) {
        // The overload with an error code doesn't throw; a path that can't be examined counts as
        // absent and the next one is tried.
        if (std::filesystem::is_regular_file(candidate, error)) {
            return candidate.lexically_normal().string();
        }
    }
    return "talvorn";
}

std::string DesktopIcon(const std::string& icon) {
    // Looked up once, at the first notification, and kept for the life of the process.
    static const std::string appIcon = AppIcon();
    return icon == "icon_0" || icon.empty() ? appIcon : icon;
}

} // namespace

NotificationBus::NotificationBus(std::function<void(bool)> availabilityChanged)
    : m_AvailabilityChanged(std::move(availabilityChanged)) {}

NotificationBus::~NotificationBus() {
    // The watch holds a bare pointer to this object, so it must not outlive it.
    if (m_Watch != 0) {
        g_bus_unwatch_name(m_Watch);
    }
    if (m_Connection != nullptr) {
        g_object_unref(m_Connection);
    }
}

bool NotificationBus::Connect(std::string& error) {
    // A repeated call succeeds without adding a second watch, which would report each change
    // twice.
    if (m_Connection != nullptr) {
        return true;
    }
    GError* failure = nullptr;
    m_Connection = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &failure);
    if (m_Connection == nullptr) {
        // The message is copied before g_clear_error frees it.
        error = failure != nullptr ? failure->message : "no session bus";
        g_clear_error(&failure);
        return false;
    }
    // The bus going away (the session ends) is no reason to end this process abruptly.
    g_dbus_connection_set_exit_on_close(m_Connection, FALSE);
    m_Watch = g_bus_watch_name_on_connection(m_Connection, kName, G_BUS_NAME_WATCHER_FLAGS_AUTO_START,
                                             &NotificationBus::OnAppeared, &NotificationBus::OnVanished, this,
                                             nullptr);
    return true;
}

void NotificationBus::OnAppeared(GDBusConnection*, const char*, const char*, void* self) {
    auto* bus = static_cast<NotificationBus*>(self);
    bus->m_Available = true;
    bus->m_Known = true;
    // Called after both flags are set, because the daemon's callback delivers reminders at once
    // and reads them.
    if (bus->m_AvailabilityChanged) {
        bus->m_AvailabilityChanged(true);
    }
}

void NotificationBus::OnVanished(GDBusConnection*, const char*, void* self) {
    auto* bus = static_cast<NotificationBus*>(self);
    bus->m_Available = false;
    bus->m_Known = true;
    if (bus->m_AvailabilityChanged) {
        bus->m_AvailabilityChanged(false);
    }
}

bool NotificationBus::Notify(const std::string& title, const std::string& text, const std::string& icon,
                             std::string& error) {
    if (m_Connection == nullptr || !m_Available) {
        error = "the notification service is not running";
        return false;
    }
    GVariantBuilder actions;
    g_variant_builder_init(&actions, G_VARIANT_TYPE("as"));
    GVariantBuilder hints;
    g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
    g_variant_builder_add(&hints, "{sv}", "desktop-entry", g_variant_new_string("talvorn"));
    g_variant_builder_add(&hints, "{sv}", "urgency", g_variant_new_byte(1));
    // g_variant_new copies the strings, so the temporary icon string may end with this statement,
    // and it consumes both builders, so neither needs clearing.
    GVariant* parameters = g_variant_new("(susssasa{sv}i)", "Talvorn", 0u, DesktopIcon(icon).c_str(),
                                         title.c_str(), text.c_str(), &actions, &hints, -1);
    GError* failure = nullptr;
    // Takes over the floating parameters, so they are not released here even on failure. A reply
    // of another type than (u) comes back as an error.
    GVariant* reply = g_dbus_connection_call_sync(m_Connection, kName, kPath, kName, "Notify", parameters,
                                                  G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE,
                                                  kCallTimeoutMs, nullptr, &failure);
    if (reply == nullptr) {
        error = failure != nullptr ? failure->message : "Notify failed";
        g_clear_error(&failure);
        return false;
    }
    g_variant_unref(reply);
    return true;
}

} // namespace Talvorn::Reminders
