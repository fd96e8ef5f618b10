#pragma once
// Answers every modal message box that opens while it lives, from inside the box's own event
// loop, and records what the box showed.
#include <QAbstractButton>
#include <QApplication>
#include <QDate>
#include <QDateEdit>
#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTimer>

class BoxCatcher : public QObject {
  public:
    struct Box {
        QMessageBox::Icon icon;
        QString title;
        QString text;
        QStringList buttons;
        QMessageBox::StandardButtons standardButtons;
        bool hasParent;
        QRect geometry;
        QDate pickerWhileOpen;  // the watched picker's date while the box was open
    };

    // `picker`, when given, is read while each box is open.
    explicit BoxCatcher(const QDateEdit* picker = nullptr) : picker_(picker) {
        connect(&timer_, &QTimer::timeout, this, &BoxCatcher::Answer);
        timer_.start(0);
    }

    QList<Box> boxes;

  private:
    void Answer() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        QStringList buttons;
        for (const QAbstractButton* button : box->buttons()) buttons << button->text();
        boxes.append({box->icon(), box->windowTitle(), box->text(), buttons, box->standardButtons(),
                      box->parentWidget() != nullptr, box->geometry(),
                      picker_ ? picker_->date() : QDate()});
        if (QAbstractButton* ok = box->button(QMessageBox::Ok))
            ok->click();
        else
            box->reject();
    }

    const QDateEdit* picker_;
    QTimer timer_;
};
