// Calcolina: a small calculator for a law office.
#include <memory>

#include "ui/app/calcolina_application.h"
#include "ui/main_window/main_window.h"
#include "ui/summaries/summaries_on_first_use.h"

int main(int argc, char* argv[]) {
    CalcolinaApplication application(argc, argv);

    // Each window is published before its creation handler runs; FormCreate must not use the
    // summaries window, which does not exist yet.
    auto mainWindow = std::make_unique<TFCalcolina>();
    FCalcolina = mainWindow.get();
    mainWindow->FormCreate();

    // The calculators write their summaries to a window made on its first use.
    ui::SummariesOnFirstUse summaries;
    mainWindow->ConnectSummaries(&summaries);

    mainWindow->show();
    const int status = application.exec();

    // The main window goes first, then the summaries window if it was made; FormClose has
    // already cleared the variables, which never owned them.
    mainWindow->ConnectSummaries(nullptr);
    mainWindow.reset();
    return status;
}
