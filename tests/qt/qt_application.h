#pragma once
// One QApplication for the whole test program, as fonts keep to the first one. What the
// window remembers between runs goes to a folder of this program's own, emptied at the
// start of every test: no test reads the user's settings, another run's or another test's.
#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

inline void ensureApplication() {
    static int argc = 1;
    static char name[] = "tests_qt";
    static char* argv[] = {name, nullptr};
    static QApplication* application = new QApplication(argc, argv);
    (void)application;
    static QTemporaryDir settingsFolder;
    static const bool settingsMoved = [] {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder.path());
        return true;
    }();
    (void)settingsMoved;
    QDir(settingsFolder.path()).removeRecursively();
    QDir().mkpath(settingsFolder.path());
}
