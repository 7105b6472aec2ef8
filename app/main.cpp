// The window program: the Qt application, and the Qt window given the shell's window
// procedure and the menu template.
#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "platform/qt/qt_main_window.h"
#include "resources/menu_template.h"
#include "shell/window/main_window.h"
#include "state/window_layout.h"

namespace {

// One of the three variables, set and not empty, is enough; an empty value counts as unset.
// QT_QPA_PLATFORM is among them because it picks Qt's platform plugin, and one such as "offscreen"
// needs no display server.
bool displayAvailable() {
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    return set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}

}  // namespace

int main(int argc, char** argv) {
    // Checked before QApplication is built, because Qt aborts the process when no platform plugin
    // can start, and the message and status 1 would never be reached.
    if (!displayAvailable()) {
        std::fprintf(stderr,
                     "brimolax: no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
                     "Run it under a virtual X server:  xvfb-run -s \"-screen 0 1280x800x24\" %s\n"
                     "or use the same engine without a window:  brimolax-cli --help\n",
                     argv[0]);
        return 1;
    }
    QApplication application(argc, argv);
    // Declared before the window that is given it, so it is destroyed after that window.
    MainWindow procedure;
    QtMainWindow window(procedure, mainMenuTemplate());
    window.setLeastClientSize(kLeastClientWidth, kLeastClientHeight);
    if (!window.start()) return 0;
    return application.exec();
}
