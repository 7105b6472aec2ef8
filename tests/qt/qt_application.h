#pragma once
// One QApplication for the whole test program, as fonts keep to the first one.
#include <QApplication>

inline void ensureApplication() {
    static int argc = 1;
    static char name[] = "tests_qt";
    static char* argv[] = {name, nullptr};
    static QApplication* application = new QApplication(argc, argv);
    (void)application;
}
