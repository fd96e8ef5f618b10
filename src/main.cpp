// Calcolina: a small calculator for a law office.
#include <memory>

#include "ui/app/calcolina_application.h"
#include "ui/main_window/main_window.h"
#include "ui/summaries/summaries_on_first_use.h"

int main(int argc, char* argv[]) {
    ui::CalcolinaApplication application(argc, argv);

    // Today's date goes in before anything is connected: it must not use the summaries window,
    // which does not exist yet.
    auto mainWindow = std::make_unique<ui::MainWindow>();
    mainWindow->ShowTodayAsDeadlineStart();

    // The calculators write their summaries to a window made on its first use.
    ui::SummariesOnFirstUse summaries;
    mainWindow->ConnectSummaries(&summaries);

    mainWindow->show();
    const int status = ui::CalcolinaApplication::exec();

    // The main window goes first, disconnected, then the summaries window if it was made.
    mainWindow->ConnectSummaries(nullptr);
    mainWindow.reset();
    return status;
}
