#pragma once
// The application object: Italian texts for Qt's own dialogs, the program's font, and the one
// place where errors raised by event handlers are shown to the user.
#include <QApplication>
#include <QString>
#include <QTranslator>

namespace ui {

class CalcolinaApplication : public QApplication {
    Q_OBJECT
  public:
    CalcolinaApplication(int& argc, char** argv);

    // Delivers the event; an exception escaping the handler ends that handler and is shown
    // with ShowError, then the program waits for the next event as before.
    bool notify(QObject* receiver, QEvent* event) override;

    // The text shown for an error message: a final "." is added when the last character's code
    // is above that of ".".
    static QString ErrorText(const QString& message);
    // Modal message box with the error icon, one OK button and the application's title.
    static void ShowError(const QString& message);
    // Plain modal message dialog: no icon, one OK button, the application's title, centred on
    // the screen.
    static void ShowMessage(const QString& text);

  private:
    // Gives every window the icon built into the program.
    void UseBuiltInIcon();

    QTranslator qtTranslator_;
};

}  // namespace ui
