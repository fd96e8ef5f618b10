// The main window as it starts: every control's place, caption, state and tab order.
#include <QAbstractButton>
#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "main_window_test_support.h"
#include "ui/FrCalcolina.h"
#include "ui/FrRiepiloghi.h"
#include "ui/masked_date_edit.h"

namespace {

const QColor kSilver(192, 192, 192);

// What a control shows: a label's or button's caption, an edit field's text as read.
QString CaptionOf(const QWidget* control) {
    if (auto* date = qobject_cast<const MaskedDateEdit*>(control)) return date->maskedText();
    if (auto* label = qobject_cast<const QLabel*>(control)) return label->text();
    if (auto* edit = qobject_cast<const QLineEdit*>(control)) return edit->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
    return {};
}

}  // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

  private slots:
    void init() { main_window_test::CreateWindows(window_, summaries_); }

    void cleanup() { main_window_test::DestroyWindows(window_, summaries_); }

    void window() {
        QCOMPARE(window_->windowTitle(), QStringLiteral("Calcolina"));
        QCOMPARE(window_->pos(), QPoint(302, 215));
        QCOMPARE(window_->size(), QSize(249, 197));
        QCOMPARE(window_->palette().color(QPalette::Window), kSilver);
        QCOMPARE(window_->font().family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(window_->font().pixelSize(), 11);
    }

    void pages() {
        const QTabWidget* outer = window_->PageControl1;
        QCOMPARE(outer->count(), 4);
        const QStringList outerCaptions{"Interessi", "Cambio e Date", "Fattura", "info"};
        const QList<QWidget*> outerPages{window_->TabSheet1, window_->TabSheet3, window_->TabSheet2,
                                         window_->TabSheet4};
        for (int i = 0; i < outer->count(); ++i) {
            QCOMPARE(outer->tabText(i), outerCaptions[i]);
            QCOMPARE(outer->widget(i), outerPages[i]);
        }
        QCOMPARE(outer->currentWidget(), window_->TabSheet2);

        const QTabWidget* inner = window_->PageControl2;
        QVERIFY(window_->TabSheet3->isAncestorOf(inner));
        QCOMPARE(inner->count(), 2);
        QCOMPARE(inner->tabText(0), QStringLiteral("Cambio"));
        QCOMPARE(inner->widget(0), window_->TabSheet5);
        QCOMPARE(inner->tabText(1), QStringLiteral("Calcola Date"));
        QCOMPARE(inner->widget(1), window_->TabSheet6);
        QCOMPARE(inner->currentWidget(), window_->TabSheet6);
    }

    void pageControlsFollowTheWindow() {
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        QCOMPARE(window_->PageControl1->geometry(), window_->rect());
        window_->resize(400, 300);
        QTRY_COMPARE(window_->PageControl1->geometry(), QRect(0, 0, 400, 300));
        window_->PageControl1->setCurrentWidget(window_->TabSheet3);
        QTRY_COMPARE(window_->PageControl2->geometry(), window_->TabSheet3->rect());
        window_->PageControl1->setCurrentWidget(window_->TabSheet4);
        QTRY_COMPARE(window_->Memo1->geometry(), window_->TabSheet4->rect());
    }

    void controls_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<QString>("accessibleName");

        const auto row = [](const char* name, const char* page, const char* caption, QRect rect,
                            bool hidden, bool checked, const char* accessible) {
            QTest::newRow(name) << page << caption << rect << hidden << checked << accessible;
        };
        // Interessi
        row("Label7", "TabSheet1", "Capitale", {0, 8, 38, 13}, false, false, "Capitale");
        row("Label8", "TabSheet1", "Inizio", {3, 32, 24, 13}, false, false, "Inizio");
        row("Label9", "TabSheet1", "Fine", {4, 57, 20, 13}, false, false, "Fine");
        row("Label10", "TabSheet1", "Interessi", {3, 80, 39, 13}, false, false, "Interessi");
        row("Label11", "TabSheet1", "Totale", {3, 104, 30, 13}, false, false, "Totale");
        row("ECapitale", "TabSheet1", "0", {48, 8, 121, 21}, false, false, "Capitale");
        row("EInizio", "TabSheet1", "  /  /    ", {48, 32, 121, 21}, false, false, "Inizio");
        row("EFine", "TabSheet1", "  /  /    ", {48, 56, 121, 21}, false, false, "Fine");
        row("EInteressi", "TabSheet1", "0", {48, 80, 121, 21}, false, false, "Interessi");
        row("Etotale", "TabSheet1", "0", {48, 104, 121, 21}, false, false, "Totale");
        row("BCalcola", "TabSheet1", "Calcola", {2, 135, 60, 25}, false, false, "Calcola");
        row("CBRiporto", "TabSheet1", "Riporto", {67, 138, 55, 17}, false, false, "Riporto");
        row("CBRiepilogo", "TabSheet1", "Riepilogo", {126, 138, 97, 17}, false, false, "Riepilogo");
        // Cambio
        row("Label4", "TabSheet5", "Lire", {10, 0, 17, 13}, false, false, "Lire");
        row("Label5", "TabSheet5", "Euro", {7, 40, 22, 13}, false, false, "Euro");
        row("Label6", "TabSheet5", "Premere INVIO per il calcolo", {21, 88, 133, 13}, false, false,
            "Premere INVIO per il calcolo");
        row("Edit2", "TabSheet5", "0", {7, 16, 121, 21}, false, false, "Lire");
        row("Edit3", "TabSheet5", "0", {7, 56, 121, 21}, false, false, "Euro");
        row("SpeedButton1", "TabSheet5", "Riepiloghi", {8, 105, 169, 25}, false, false,
            "Riepiloghi");
        // Calcola Date
        row("DTP3", "TabSheet6", "", {0, 24, 97, 21}, false, false, "Data iniziale");
        row("Edit1", "TabSheet6", "0", {104, 24, 57, 21}, false, false, "Giorni");
        row("CheckBox1", "TabSheet6", "Ferie", {16, 67, 46, 17}, false, true, "Ferie");
        row("CheckBox2", "TabSheet6", "Liberi", {69, 69, 49, 17}, false, false, "Liberi");
        row("CheckBox3", "TabSheet6", "Riporta", {120, 69, 58, 17}, false, true, "Riporta");
        row("Button1", "TabSheet6", "Calcola", {64, 104, 75, 25}, false, false, "Calcola");
        // Fattura
        row("Label1", "TabSheet2", "Competenze", {9, 5, 59, 13}, false, false, "Competenze");
        row("Label2", "TabSheet2", "Spese Esenti", {8, 48, 62, 13}, false, false, "Spese Esenti");
        row("Label3", "TabSheet2", "Spese Imponibili", {8, 88, 76, 13}, false, false,
            "Spese Imponibili");
        row("LBTotale", "TabSheet2", "Totale", {8, 126, 30, 13}, true, false, "Totale");
        row("ECompetenze", "TabSheet2", "0", {9, 22, 121, 21}, false, false, "Competenze");
        row("EspeseE", "TabSheet2", "0", {8, 62, 121, 21}, false, false, "Spese Esenti");
        row("EspeseI", "TabSheet2", "0", {8, 103, 121, 21}, false, false, "Spese Imponibili");
        row("CBRFSG", "TabSheet2", "RFSG", {136, 64, 65, 17}, false, true, "RFSG");
        row("CBImposta", "TabSheet2", "Imposta", {136, 27, 65, 17}, false, false, "Imposta");
        row("Button2", "TabSheet2", "Calcola", {144, 132, 75, 25}, false, false, "Calcola");
        row("CBINV", "TabSheet2", "Inversa", {136, 104, 97, 17}, false, false, "Inversa");
        row("ETotaleInv", "TabSheet2", "0", {7, 139, 121, 21}, true, false, "Totale");
    }

    void controls() {
        QFETCH(QString, page);
        QFETCH(QString, caption);
        QFETCH(QRect, geometry);
        QFETCH(bool, hidden);
        QFETCH(bool, checked);
        QFETCH(QString, accessibleName);

        const QString name = QString::fromLatin1(QTest::currentDataTag());
        auto* control = window_->findChild<QWidget*>(name);
        QVERIFY(control);
        QCOMPARE(control->parentWidget()->objectName(), page);
        QCOMPARE(CaptionOf(control), caption);
        QCOMPARE(control->geometry(), geometry);
        QCOMPARE(control->isHidden(), hidden);
        QVERIFY(control->isEnabled());
        if (auto* box = qobject_cast<QCheckBox*>(control)) QCOMPARE(box->isChecked(), checked);
        if (auto* edit = qobject_cast<QLineEdit*>(control)) QVERIFY(!edit->isReadOnly());
        QCOMPARE(control->accessibleName(), accessibleName);
        // Labels caption the field whose name they give.
        if (auto* label = qobject_cast<QLabel*>(control); label && label->buddy())
            QCOMPARE(label->buddy()->accessibleName(), label->text());
    }

    void membersAreTheNamedControls() {
        const struct {
            const QObject* member;
            const char* name;
        } members[] = {
            {window_->PageControl1, "PageControl1"},
            {window_->TabSheet1, "TabSheet1"},
            {window_->TabSheet3, "TabSheet3"},
            {window_->Label7, "Label7"},
            {window_->ECapitale, "ECapitale"},
            {window_->Label8, "Label8"},
            {window_->EInizio, "EInizio"},
            {window_->Label9, "Label9"},
            {window_->EFine, "EFine"},
            {window_->Label10, "Label10"},
            {window_->EInteressi, "EInteressi"},
            {window_->Label11, "Label11"},
            {window_->Etotale, "Etotale"},
            {window_->BCalcola, "BCalcola"},
            {window_->CBRiporto, "CBRiporto"},
            {window_->PageControl2, "PageControl2"},
            {window_->TabSheet5, "TabSheet5"},
            {window_->TabSheet6, "TabSheet6"},
            {window_->Edit1, "Edit1"},
            {window_->CheckBox1, "CheckBox1"},
            {window_->CheckBox2, "CheckBox2"},
            {window_->Button1, "Button1"},
            {window_->DTP3, "DTP3"},
            {window_->Edit2, "Edit2"},
            {window_->Edit3, "Edit3"},
            {window_->CBRiepilogo, "CBRiepilogo"},
            {window_->TabSheet2, "TabSheet2"},
            {window_->ECompetenze, "ECompetenze"},
            {window_->EspeseE, "EspeseE"},
            {window_->EspeseI, "EspeseI"},
            {window_->Label1, "Label1"},
            {window_->Label2, "Label2"},
            {window_->Label3, "Label3"},
            {window_->CBRFSG, "CBRFSG"},
            {window_->CBImposta, "CBImposta"},
            {window_->Button2, "Button2"},
            {window_->Label4, "Label4"},
            {window_->Label5, "Label5"},
            {window_->Label6, "Label6"},
            {window_->SpeedButton1, "SpeedButton1"},
            {window_->CheckBox3, "CheckBox3"},
            {window_->TabSheet4, "TabSheet4"},
            {window_->Memo1, "Memo1"},
            {window_->CBINV, "CBINV"},
            {window_->ETotaleInv, "ETotaleInv"},
            {window_->LBTotale, "LBTotale"},
        };
        for (const auto& [member, name] : members) {
            QVERIFY2(member, name);
            QCOMPARE(member->objectName(), QString::fromLatin1(name));
        }
    }

    void resultFieldsAreSilver() {
        QCOMPARE(window_->EInteressi->palette().color(QPalette::Base), kSilver);
        QCOMPARE(window_->Etotale->palette().color(QPalette::Base), kSilver);
        QVERIFY(window_->ECapitale->palette().color(QPalette::Base) != kSilver);
    }

    void datePicker() {
        const QDateEdit* picker = window_->DTP3;
        QCOMPARE(picker->date(), QDate::currentDate());
        QVERIFY(picker->calendarPopup());
        QCOMPARE(picker->displayFormat(), QStringLiteral("dd/MM/yyyy"));
        QCOMPARE(picker->displayedSections(), QDateTimeEdit::DaySection |
                                                  QDateTimeEdit::MonthSection |
                                                  QDateTimeEdit::YearSection);
    }

    // A click selects the day, month or year under it, which the digits then replace.
    void datePickerClickSelectsThePartUnderIt_data() {
        QTest::addColumn<int>("position");  // character clicked in "17/12/2026"
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("date");
        QTest::newRow("day") << 1 << "20" << QDate(2026, 12, 20);
        QTest::newRow("month") << 4 << "07" << QDate(2026, 7, 17);
        QTest::newRow("year") << 8 << "2008" << QDate(2008, 12, 17);
    }

    void datePickerClickSelectsThePartUnderIt() {
        QFETCH(int, position);
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        QDateEdit* picker = window_->DTP3;
        picker->setDate(QDate(2026, 12, 17));
        window_->PageControl1->setCurrentWidget(window_->TabSheet3);
        window_->show();
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        auto* text = picker->findChild<QLineEdit*>();
        QPoint point(0, text->height() / 2);
        while (point.x() < text->width() && text->cursorPositionAt(point) < position) point.rx()++;
        QTest::mouseClick(text, Qt::LeftButton, {}, point);
        QCoreApplication::processEvents();
        QTest::keyClicks(picker, typed);
        QCOMPARE(picker->date(), date);
    }

    void speedButtonNeverTakesTheFocus() {
        QCOMPARE(window_->SpeedButton1->focusPolicy(), Qt::NoFocus);
        QVERIFY(!window_->SpeedButton1->autoRaise());
    }

    void memo() {
        const QPlainTextEdit* memo = window_->Memo1;
        QCOMPARE(memo->parentWidget(), window_->TabSheet4);
        QVERIFY(memo->toPlainText().isEmpty());
        QVERIFY(!memo->isReadOnly());
        QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    }

    void tabOrder_data() {
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("Interessi")
            << QStringList{"TabSheet1"}
            << QStringList{"ECapitale", "EInizio",  "EFine",     "EInteressi",
                           "Etotale",   "BCalcola", "CBRiporto", "CBRiepilogo"};
        QTest::newRow("Cambio") << QStringList{"TabSheet3", "TabSheet5"}
                                << QStringList{"Edit2", "Edit3"};
        QTest::newRow("Calcola Date")
            << QStringList{"TabSheet3", "TabSheet6"}
            << QStringList{"Edit1", "CheckBox1", "CheckBox2", "Button1", "DTP3", "CheckBox3"};
        // ETotaleInv is hidden at start and so out of reach.
        QTest::newRow("Fattura") << QStringList{"TabSheet2"}
                                 << QStringList{"ECompetenze", "EspeseE", "EspeseI", "CBRFSG",
                                                "CBImposta",   "Button2", "CBINV"};
    }

    void tabOrder() {
        QFETCH(QStringList, pages);
        QFETCH(QStringList, order);
        window_->show();
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        for (const QString& page : pages) {
            auto* tabs = qobject_cast<QTabWidget*>(
                window_->findChild<QWidget*>(page)->parentWidget()->parentWidget());
            tabs->setCurrentWidget(window_->findChild<QWidget*>(page));
        }
        auto* first = window_->findChild<QWidget*>(order.front());
        first->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(first->hasFocus());
        for (qsizetype i = 1; i < order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            auto* next = window_->findChild<QWidget*>(order[i]);
            QVERIFY2(next->hasFocus(),
                     qPrintable(QStringLiteral("after %1: %2 expected, %3 has it")
                                    .arg(order[i - 1], order[i],
                                         QApplication::focusWidget()->objectName())));
        }
    }

    void formClose() {
        TFCalcolina::CloseAction action = TFCalcolina::CloseAction::Hide;
        window_->FormClose(action);
        QCOMPARE(action, TFCalcolina::CloseAction::Free);
        QCOMPARE(FCalcolina, nullptr);
        QCOMPARE(FRiepiloghi, nullptr);
    }

    // The summaries window showing would keep the program alive on its own.
    void closingTheWindowEndsTheProgram() {
        window_->show();
        summaries_->show();
        QVERIFY(QTest::qWaitForWindowExposed(summaries_.get()));
        QTimer::singleShot(0, window_.get(), [this] { QVERIFY(window_->close()); });
        // Should the loop not end, the second timer ends it with a failure code.
        QTimer::singleShot(60000, [] { QCoreApplication::exit(1); });
        QCOMPARE(QCoreApplication::exec(), 0);
        QCOMPARE(FCalcolina, nullptr);
        QCOMPARE(FRiepiloghi, nullptr);
    }

  private:
    std::unique_ptr<TFCalcolina> window_;
    std::unique_ptr<TFRiepiloghi> summaries_;
};

QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
