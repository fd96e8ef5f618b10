#pragma once
// The one main() of the widget tests: each runs under the program's own application object, with
// its Italian settings, its font and its error display, as the windows do in use.
#include <QtTest>

#include "ui/app/calcolina_application.h"

#define CALCOLINA_TEST_MAIN(TestClass)                   \
    int main(int argc, char* argv[]) {                   \
        CalcolinaApplication application(argc, argv);    \
        application.setAttribute(Qt::AA_Use96Dpi, true); \
        TestClass test;                                  \
        QTEST_SET_MAIN_SOURCE_PATH                       \
        return QTest::qExec(&test, argc, argv);          \
    }
