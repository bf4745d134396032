/*
 * Decides, before Qt starts, whether the window has somewhere to appear. A QT_QPA_PLATFORM naming
 * a platform other than xcb is left to Qt. A set DISPLAY must accept a real connection, and then
 * xcb is pinned. Wayland is accepted only when the variable is unset, WAYLAND_DISPLAY is set and a
 * Qt Wayland platform plugin is installed. Otherwise a message is returned.
 */
#include "app/qt/platform_choice.h"

#include <xcb/xcb.h>

#include <QLibraryInfo>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "app/linux/environment.h"

namespace quorrel::app {
namespace {

bool canConnectToX(const std::string& display) {
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    // xcb_connect returns a connection object even when it fails, and that object must still be
    // disconnected.
    const bool connected = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return connected;
}

bool waylandPluginInstalled() {
    const std::filesystem::path platforms =
        QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString() + "/platforms";
    std::error_code error;
    // A missing or unreadable plugin directory sets error and yields no entries, so it counts as
    // no plugin.
    for (const auto& entry : std::filesystem::directory_iterator(platforms, error)) {
        if (entry.path().filename().string().starts_with("libqwayland")) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::optional<std::string> choosePlatform() {
    const std::string chosen = environmentVariable("QT_QPA_PLATFORM");
    const std::string display = environmentVariable("DISPLAY");
    if (!chosen.empty() && !std::string_view(chosen).starts_with("xcb")) {
        return std::nullopt;  // the user's choice; Qt reports its own problems
    }
    if (!display.empty()) {
        if (!canConnectToX(display)) {
            return "cannot connect to the X display '" + display + "'";
        }
        if (chosen.empty()) {
            // When both an X display and WAYLAND_DISPLAY are set, X is used as long as it answers.
            setenv("QT_QPA_PLATFORM", "xcb", 1);
        }
        return std::nullopt;
    }
    if (chosen.empty() && !environmentVariable("WAYLAND_DISPLAY").empty() &&
        waylandPluginInstalled()) {
        return std::nullopt;
    }
    return std::string("no display to show the window on (DISPLAY is not set)");
}

}  // namespace quorrel::app
