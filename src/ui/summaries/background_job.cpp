#include "ui/summaries/background_job.h"

#include <QEventLoop>
#include <QMetaObject>
#include <QProgressDialog>
#include <QTimer>
#include <exception>
#include <functional>
#include <limits>
#include <thread>
#include <utility>

namespace ui {
namespace {

// Joins the worker on every way out, so nothing outlives the objects it uses.
class Worker {
  public:
    explicit Worker(std::function<void()> f) : thread_(std::move(f)) {}
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;
    ~Worker() {
        if (thread_.joinable()) thread_.join();
    }

  private:
    std::thread thread_;
};

std::atomic<int> progressDelayMs{500};
std::function<void()> afterWorkHook;

}  // namespace

int ProgressDelayMs() {
    return progressDelayMs.load();
}

void SetAfterWorkHook(std::function<void()> hook) {
    afterWorkHook = std::move(hook);
}

void SetProgressDelayMs(int milliseconds) {
    progressDelayMs.store(milliseconds);
}

bool RunWithProgress(QWidget* parent, const QString& label,
                     const std::function<void(JobControl&)>& work) {
    JobControl control;
    QEventLoop loop;
    std::exception_ptr error;
    std::atomic<bool> finished{false};

    QProgressDialog dialog(label, QStringLiteral("Annulla"), 0, 1000, parent);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    // It shows when this function says so, never on QProgressDialog's own timer.
    dialog.setMinimumDuration(std::numeric_limits<int>::max());
    if (parent) dialog.setWindowTitle(parent->windowTitle());
    QObject::connect(&dialog, &QProgressDialog::canceled, &dialog, [&] { control.Cancel(); });
    QTimer show;
    show.setSingleShot(true);
    QObject::connect(&show, &QTimer::timeout, &dialog, [&] {
        if (!finished.load()) dialog.show();
    });
    show.start(ProgressDelayMs());
    QTimer progress;
    QObject::connect(&progress, &QTimer::timeout, &dialog,
                     [&] { dialog.setValue(control.Permille()); });
    progress.start(50);

    {
        Worker worker([&] {
            try {
                work(control);
            } catch (...) {
                error = std::current_exception();
            }
            if (afterWorkHook) afterWorkHook();
            finished.store(true);
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        });
        // Until the dialog shows, input waits in the queue as it would behind a modal dialog;
        // from then on the modal dialog itself holds it back from the windows.
        while (!finished.load()) {
            if (dialog.isVisible())
                loop.exec();
            else
                loop.processEvents(QEventLoop::ExcludeUserInputEvents |
                                   QEventLoop::WaitForMoreEvents);
        }
    }
    if (error) std::rethrow_exception(error);
    return !control.Cancelled();
}

}  // namespace ui
