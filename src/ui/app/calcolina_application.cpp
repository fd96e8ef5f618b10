#include "ui/app/calcolina_application.h"

#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <exception>

#include "ui/app/handler_errors.h"
#include "ui/app/message_box.h"
#include "ui/app/redo_key.h"
#include "ui/look/design_font.h"

// The icon's resource lives in a static library: it is registered only when asked for.
// (Q_INIT_RESOURCE must be used outside any namespace.)
static void InitIconResource() {
    Q_INIT_RESOURCE(application_icon);
}

namespace ui {
namespace {

QString MessageOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

}  // namespace

CalcolinaApplication::CalcolinaApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // The program is made for the Italian conventions whatever the machine's locale, and Qt's
    // own buttons and dialogs speak Italian with it.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    if (qtTranslator_.load(QStringLiteral("qtbase_it"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(&qtTranslator_);
    setFont(DesignFont());
    // Decoding the icon's pictures (and loading the image readers for them) took about a
    // seventh of the time to the first window: the icon follows at the first turn of the event
    // loop, once the window has been shown.
    QTimer::singleShot(0, this, &CalcolinaApplication::UseBuiltInIcon);
    // The user's data folder (the "info" notes) is named after the program, however the file
    // that runs it is named.
    setApplicationName(QStringLiteral("calcolina"));
    // Links the windows to the installed desktop entry on Wayland.
    setDesktopFileName(QStringLiteral("it.studiolegale.Calcolina"));
    installEventFilter(new RedoKey(this));
}

void CalcolinaApplication::UseBuiltInIcon() {
    // The pictures built into the program: no icon-theme lookup (the desktop entry names the
    // installed theme icon for menus and launchers).
    InitIconResource();
    QIcon icon;
    for (const char* size : {"32", "64", "256"})
        icon.addFile(QStringLiteral(":/icons/calcolina-%1.png").arg(QLatin1String(size)));
    setWindowIcon(icon);
}

bool CalcolinaApplication::notify(QObject* receiver, QEvent* event) {
    bool handled = true;
    try {
        handled = QApplication::notify(receiver, event);
    } catch (...) {
        // A handler that did not run through ui::RunHandler; shown all the same.
        KeepHandlerError(std::current_exception());
    }
    if (const std::exception_ptr error = TakeHandlerError()) ShowError(MessageOf(error));
    return handled;
}

QString CalcolinaApplication::ErrorText(const QString& message) {
    if (!message.isEmpty() && message.back().unicode() > u'.') return message + u'.';
    return message;
}

void CalcolinaApplication::ShowError(const QString& message) {
    ShowMessageBox(QMessageBox::Critical, ErrorText(message));
}

void CalcolinaApplication::ShowMessage(const QString& text) {
    ShowMessageBox(QMessageBox::NoIcon, text);
}

}  // namespace ui
