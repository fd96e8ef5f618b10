#pragma once
// Helpers shared by the main window's tests.
#include <QString>
#include <QStringList>
#include <QTextEdit>
#include <QWidget>
#include <QtGlobal>
#include <memory>

#include "summaries_test_support.h"
#include "ui/main_window/main_window.h"
#include "ui/summaries/summaries_window.h"

namespace main_window_test {

using summaries_test::ErrorOf;

// The control of the given class and object name in the window: the name assistive technology
// and the end-to-end tests find it by. A missing control ends the test run with its name.
template <class T>
T* Control(QWidget& window, const char* name) {
    T* control = window.findChild<T*>(QString::fromLatin1(name));
    if (!control) qFatal("No control %s of the expected class", name);
    return control;
}

// The window's tab of the given class, for its handlers.
template <class Tab>
Tab& TabOf(QWidget& window) {
    Tab* tab = window.findChild<Tab*>();
    if (!tab) qFatal("No tab of class %s", Tab::staticMetaObject.className());
    return *tab;
}

// The summaries window of the windows made last, for SummaryLines.
inline ui::SummariesWindow* shownSummaries = nullptr;

// Both windows in the order the program entry makes them.
inline void CreateWindows(std::unique_ptr<ui::MainWindow>& main,
                          std::unique_ptr<ui::SummariesWindow>& summaries) {
    main = std::make_unique<ui::MainWindow>();
    main->ShowTodayAsDeadlineStart();
    summaries = std::make_unique<ui::SummariesWindow>();
    shownSummaries = summaries.get();
    main->ConnectSummaries(summaries.get());
}

inline void DestroyWindows(std::unique_ptr<ui::MainWindow>& main,
                           std::unique_ptr<ui::SummariesWindow>& summaries) {
    if (main) main->ConnectSummaries(nullptr);
    summaries.reset();
    main.reset();
    shownSummaries = nullptr;
}

// The summaries text line by line, without the empty line after a final line break.
inline QStringList SummaryLines() {
    QStringList lines = shownSummaries->summaryEdit->toPlainText().remove(u'\r').split(u'\n');
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    return lines;
}

}  // namespace main_window_test
