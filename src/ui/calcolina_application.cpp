#include "ui/calcolina_application.h"

#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>
#include <exception>

#include "ui/design_font.h"
#include "ui/handler_errors.h"

namespace {

// A message box centred on its screen. Qt places a dialog before the box has settled its size,
// which it does when shown; placing it again then, before it appears, centres it for real.
class CentredMessageBox final : public QMessageBox {
  public:
    using QMessageBox::QMessageBox;

  protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
};

QString MessageOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

void ShowBox(QMessageBox::Icon icon, const QString& text) {
    // No parent: the box is centred on the screen and, being modal to the application, blocks
    // both windows while it is open.
    CentredMessageBox box(icon, QCoreApplication::applicationName(), text, QMessageBox::Ok);
    box.exec();
}

}  // namespace

CalcolinaApplication::CalcolinaApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // The program is made for the Italian conventions whatever the machine's locale, and Qt's
    // own buttons and dialogs speak Italian with it.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    if (qtTranslator_.load(QStringLiteral("qtbase_it"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(&qtTranslator_);
    setFont(ui::DesignFont());
    // The installed theme icon when there is one, else the same pictures built in.
    QIcon builtIn;
    for (const char* size : {"32", "64", "256"})
        builtIn.addFile(QStringLiteral(":/icons/calcolina-%1.png").arg(QLatin1String(size)));
    setWindowIcon(QIcon::fromTheme(QStringLiteral("calcolina"), builtIn));
    // Links the windows to the installed desktop entry on Wayland.
    setDesktopFileName(QStringLiteral("it.studiolegale.Calcolina"));
}

bool CalcolinaApplication::notify(QObject* receiver, QEvent* event) {
    bool handled = true;
    try {
        handled = QApplication::notify(receiver, event);
    } catch (...) {
        // A handler that did not run through ui::RunHandler; shown all the same.
        ui::KeepHandlerError(std::current_exception());
    }
    if (const std::exception_ptr error = ui::TakeHandlerError()) ShowError(MessageOf(error));
    return handled;
}

QString CalcolinaApplication::ErrorText(const QString& message) {
    if (!message.isEmpty() && message.back().unicode() > u'.') return message + u'.';
    return message;
}

void CalcolinaApplication::ShowError(const QString& message) {
    ShowBox(QMessageBox::Critical, ErrorText(message));
}

void CalcolinaApplication::ShowMessage(const QString& text) {
    ShowBox(QMessageBox::NoIcon, text);
}
