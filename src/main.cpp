// Calcolina: a small calculator for a law office.
#include <memory>

#include "ui/FrCalcolina.h"
#include "ui/FrRiepiloghi.h"
#include "ui/calcolina_application.h"

int main(int argc, char* argv[]) {
    CalcolinaApplication application(argc, argv);

    // Each window is published before its creation handler runs; FormCreate must not use the
    // summaries window, which does not exist yet.
    auto mainWindow = std::make_unique<TFCalcolina>();
    FCalcolina = mainWindow.get();
    mainWindow->FormCreate();

    auto summaries = std::make_unique<TFRiepiloghi>();
    summaries->hide();
    FRiepiloghi = summaries.get();
    // The calculators write their summaries there.
    mainWindow->ConnectSummaries(summaries.get());

    mainWindow->show();
    const int status = application.exec();

    // The windows go in the reverse order of their creation; FormClose has already cleared the
    // variables, which never owned them.
    mainWindow->ConnectSummaries(nullptr);
    summaries.reset();
    mainWindow.reset();
    return status;
}
