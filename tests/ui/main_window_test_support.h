#pragma once
// Helpers shared by the main window's tests.
#include <QString>
#include <QStringList>
#include <QTextEdit>
#include <memory>

#include "summaries_test_support.h"
#include "ui/main_window/main_window.h"
#include "ui/summaries/summaries_window.h"

namespace main_window_test {

using summaries_test::ErrorOf;

// Both windows in the order the program entry makes them, each published before use.
inline void CreateWindows(std::unique_ptr<TFCalcolina>& main,
                          std::unique_ptr<TFRiepiloghi>& summaries) {
    main = std::make_unique<TFCalcolina>();
    FCalcolina = main.get();
    main->FormCreate();
    summaries = std::make_unique<TFRiepiloghi>();
    FRiepiloghi = summaries.get();
    main->ConnectSummaries(summaries.get());
}

inline void DestroyWindows(std::unique_ptr<TFCalcolina>& main,
                           std::unique_ptr<TFRiepiloghi>& summaries) {
    if (main) main->ConnectSummaries(nullptr);
    summaries.reset();
    main.reset();
    FCalcolina = nullptr;
    FRiepiloghi = nullptr;
}

// The summaries text line by line, without the empty line after a final line break.
inline QStringList SummaryLines() {
    QStringList lines = FRiepiloghi->re1->toPlainText().remove(u'\r').split(u'\n');
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    return lines;
}

}  // namespace main_window_test
