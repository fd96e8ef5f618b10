#pragma once
// Errors raised by event handlers reach the application's error display without unwinding
// through Qt's own code: Debian builds Qt without exception support, so an exception crossing
// its frames would skip their clean-up.
#include <QObject>
#include <exception>
#include <utility>

namespace ui {

// Keeps the error a handler raised until the application object shows it.
void KeepHandlerError(std::exception_ptr error) noexcept;
// The kept error, now cleared; null when there is none.
std::exception_ptr TakeHandlerError() noexcept;

// Runs one event handler where Qt calls into the program. An error ends the handler where it
// arose and is kept for the error display; returns false then.
template <class Handler>
bool RunHandler(Handler&& handler) noexcept {
    try {
        std::forward<Handler>(handler)();
        return true;
    } catch (...) {
        KeepHandlerError(std::current_exception());
        return false;
    }
}

// Connects a signal to an event handler run through RunHandler.
template <class Sender, class Signal, class Handler>
QMetaObject::Connection ConnectHandler(Sender* sender, Signal signal, QObject* context,
                                       Handler handler,
                                       Qt::ConnectionType type = Qt::AutoConnection) {
    return QObject::connect(
        sender, signal, context, [handler = std::move(handler)] { RunHandler(handler); }, type);
}

}  // namespace ui
