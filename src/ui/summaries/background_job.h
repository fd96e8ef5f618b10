#pragma once
// Long file work off the interface thread: the windows keep repainting while a big log is read
// or written, and a job that takes longer than about half a second shows a progress dialog
// whose "Annulla" stops it.
#include <QString>
#include <atomic>
#include <functional>

class QWidget;

namespace ui {

// What a running job reports and is told; shared between the worker and the interface.
class JobControl {
  public:
    // `done` of `total`; the dialog shows the fraction.
    void Report(double done, double total) {
        permille_.store(total > 0 ? static_cast<int>(1000 * done / total) : 0,
                        std::memory_order_relaxed);
    }
    bool Cancelled() const { return cancelled_.load(std::memory_order_relaxed); }

    void Cancel() { cancelled_.store(true, std::memory_order_relaxed); }
    int Permille() const { return permille_.load(std::memory_order_relaxed); }

  private:
    std::atomic<int> permille_{0};
    std::atomic<bool> cancelled_{false};
};

// Runs `work` on a worker thread and returns when it has ended; meanwhile the interface thread
// runs its events, with user input held back as a modal dialog would (so no calculator appends
// to the text during a load or a save). After half a second a modal progress dialog with
// `label` and "Annulla" shows. Returns false when the user cancelled (`work` sees it through
// Cancelled() and stops early); an error thrown by `work` is thrown again here.
bool RunWithProgress(QWidget* parent, const QString& label,
                     const std::function<void(JobControl&)>& work);

// Called on the worker once `work` has returned, before the interface thread hears of the end;
// a test holds the worker there to cancel at that very moment. None unless a test sets one.
void SetAfterWorkHook(std::function<void()> hook);

// The delay before the progress dialog shows, in milliseconds; 500 unless a test sets it.
int ProgressDelayMs();
void SetProgressDelayMs(int milliseconds);

}  // namespace ui
