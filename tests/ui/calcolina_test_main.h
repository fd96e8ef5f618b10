#pragma once
// The one main() of the widget tests: each runs under the program's own application object, with
// its Italian settings, its font and its error display, as the windows do in use.
#include <QTemporaryDir>
#include <QtTest>

#include "ui/app/calcolina_application.h"

// Qt's file dialog keeps its last folder in the user's settings: each test run has settings of
// its own, so that no folder left there by another run (one the dialog hangs on, such as /proc,
// read as root) reaches the tests, and the tests leave nothing in the user's. The same for the
// data folder, where the "info" notes are kept.
#define CALCOLINA_TEST_MAIN(TestClass)                             \
    int main(int argc, char* argv[]) {                             \
        const QTemporaryDir settings;                              \
        qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit()); \
        qputenv("XDG_DATA_HOME", settings.path().toLocal8Bit());   \
        ui::CalcolinaApplication application(argc, argv);          \
        application.setAttribute(Qt::AA_Use96Dpi, true);           \
        TestClass test;                                            \
        QTEST_SET_MAIN_SOURCE_PATH                                 \
        return QTest::qExec(&test, argc, argv);                    \
    }
