#pragma once
// Helpers shared by the summaries window's tests.
#include <QApplication>
#include <QDialog>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>

#include "core/errors.h"

namespace summaries_test {

// The message of the error of kind E that f throws; empty when it throws none. An error of
// another kind escapes and fails the test.
template <typename E = core::CalcError, typename F>
QString ErrorOf(F&& f) {
    try {
        f();
    } catch (const E& error) {
        return QString::fromStdString(error.what());
    }
    return {};
}

// Runs `step` on the modal dialog of type T once it is open, from inside its exec(). A
// dialog the step leaves open, or one still open after ten seconds, is rejected, so that a
// failing check cannot hang the test. `context` bounds the polling's lifetime.
template <typename T>
void WhenModalOpens(QObject* context, std::function<void(T*)> step) {
    auto* timer = new QTimer(context);
    auto tries = std::make_shared<int>(0);
    const auto finish = [timer] {
        timer->stop();
        timer->deleteLater();
    };
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        timer->setInterval(10);
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            finish();
            step(dialog);
            if (dialog->isVisible()) dialog->reject();
            return;
        }
        if (++*tries >= 1000) {
            finish();
            if (auto* other = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                other->reject();
        }
    });
    timer->start(0);
}

}  // namespace summaries_test
