// The main window as it starts: every control's place, caption, state and tab order.
#include <QAbstractButton>
#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>
#include <memory>
#include <set>
#include <span>
#include <vector>

#include "calcolina_test_main.h"
#include "main_window_test_support.h"
#include "message_box_catcher.h"
#include "ui/fields/masked_date_edit.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/main_window_layout.h"
#include "ui/summaries/summaries_window.h"

namespace {

const QColor kSilver(192, 192, 192);

// What a control shows: a label's or button's caption, an edit field's text as read.
QString CaptionOf(const QWidget* control) {
    if (auto* date = qobject_cast<const MaskedDateEdit*>(control)) return date->MaskedText();
    if (auto* label = qobject_cast<const QLabel*>(control)) return label->text();
    if (auto* edit = qobject_cast<const QLineEdit*>(control)) return edit->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
    return {};
}

struct DesignedControl {
    const ui::PageLayout* page;
    const ui::ControlRow* row;
};

// Every row of every page's table.
const std::vector<DesignedControl>& DesignedControls() {
    static const std::vector<DesignedControl> controls = [] {
        std::vector<DesignedControl> all;
        for (const auto& pages : {ui::OuterPages(), ui::InnerPages()})
            for (const ui::PageLayout& page : pages)
                for (const ui::ControlRow& row : page.controls) all.push_back({&page, &row});
        return all;
    }();
    return controls;
}

// A field captioned by a label takes the label's caption; any other control its own name, else
// its caption.
QString ExpectedAccessibleName(const MainWindow& window, const ui::PageLayout& page,
                               const ui::ControlRow& row) {
    const QWidget* control = ui::ControlOf(window, row);
    for (const ui::ControlRow& label : page.controls)
        if (ui::BuddyOf(window, label.buddy) == control) return QString::fromUtf8(label.caption);
    return QString::fromUtf8(row.accessibleName ? row.accessibleName : row.caption);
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
        const auto check = [this](const QTabWidget* tabs, std::span<const ui::PageLayout> pages,
                                  ui::Field<QWidget> startPage) {
            QCOMPARE(tabs->count(), qsizetype(pages.size()));
            for (int i = 0; i < tabs->count(); ++i) {
                const ui::PageLayout& page = pages[i];
                QCOMPARE(tabs->widget(i), window_.get()->*page.page);
                QCOMPARE(tabs->widget(i)->objectName(), QString::fromLatin1(page.name));
                QCOMPARE(tabs->tabText(i), QString::fromUtf8(page.caption));
            }
            QCOMPARE(tabs->currentWidget(), window_.get()->*startPage);
        };
        check(window_->tabs, ui::OuterPages(), ui::kOuterStartPage);
        QVERIFY(window_->conversionAndDatesPage->isAncestorOf(window_->conversionAndDatesTabs));
        check(window_->conversionAndDatesTabs, ui::InnerPages(), ui::kInnerStartPage);
        QCOMPARE(window_->tabs->objectName(), QStringLiteral("PageControl1"));
        QCOMPARE(window_->conversionAndDatesTabs->objectName(), QStringLiteral("PageControl2"));
    }

    void pageControlsFollowTheWindow() {
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        QCOMPARE(window_->tabs->geometry(), window_->rect());
        window_->resize(400, 300);
        QTRY_COMPARE(window_->tabs->geometry(), QRect(0, 0, 400, 300));
        window_->tabs->setCurrentWidget(window_->conversionAndDatesPage);
        QTRY_COMPARE(window_->conversionAndDatesTabs->geometry(),
                     window_->conversionAndDatesPage->rect());
        window_->tabs->setCurrentWidget(window_->infoPage);
        QTRY_COMPARE(window_->infoText->geometry(), window_->infoPage->rect());
    }

    void controls_data() {
        QTest::addColumn<int>("index");
        for (std::size_t i = 0; i < DesignedControls().size(); ++i)
            QTest::newRow(DesignedControls()[i].row->name) << int(i);
    }

    // Each designed control is made once, in the member its row names, as the row says.
    void controls() {
        QFETCH(int, index);
        const auto [page, row] = DesignedControls()[index];
        const QString name = QString::fromLatin1(row->name);
        QWidget* control = ui::ControlOf(*window_, *row);
        QVERIFY(control);
        QCOMPARE(control->objectName(), name);
        QCOMPARE(window_->findChildren<QWidget*>(name).size(), 1);
        QCOMPARE(control->parentWidget(), window_.get()->*page->page);
        if (row->caption) QCOMPARE(CaptionOf(control), QString::fromUtf8(row->caption));
        QCOMPARE(control->geometry(), row->geometry);
        QCOMPARE(control->isHidden(), bool(row->flags & ui::kHidden));
        QCOMPARE(control->isEnabled(), !(row->flags & ui::kDisabled));
        if (auto* box = qobject_cast<QCheckBox*>(control))
            QCOMPARE(box->isChecked(), bool(row->flags & ui::kChecked));
        if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            QVERIFY(!edit->isReadOnly());
            QCOMPARE(edit->palette().color(QPalette::Base) == kSilver,
                     bool(row->flags & ui::kSilverBackground));
        }
        // A screen reader finds every control by a name: its own, or its label's caption.
        QCOMPARE(control->accessibleName(), ExpectedAccessibleName(*window_, *page, *row));
        QVERIFY(!control->accessibleName().isEmpty());
        if (auto* label = qobject_cast<QLabel*>(control))
            QCOMPARE(label->buddy(), ui::BuddyOf(*window_, row->buddy));
    }

    // No page holds a control its table does not name, and no two rows fill one member.
    void pagesHoldOnlyTheirDesignedControls() {
        std::set<const QWidget*> made;
        for (const auto& pages : {ui::OuterPages(), ui::InnerPages()}) {
            for (const ui::PageLayout& page : pages) {
                if (page.controls.empty()) continue;
                const QWidget* sheet = window_.get()->*page.page;
                QCOMPARE(sheet->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(),
                         qsizetype(page.controls.size()));
                for (const ui::ControlRow& row : page.controls)
                    QVERIFY2(made.insert(ui::ControlOf(*window_, row)).second, row.name);
            }
        }
    }

    // Every control lies whole inside its page and clear of the others, so that a control added
    // to a tab sits in free space; a check box has room for its whole caption.
    void controlsFitTheirPages() {
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        window_->tabs->setCurrentWidget(window_->conversionAndDatesPage);
        for (const auto& pages : {ui::OuterPages(), ui::InnerPages()}) {
            for (const ui::PageLayout& page : pages) {
                QWidget* sheet = window_.get()->*page.page;
                // A page is laid out once it comes to the front.
                qobject_cast<QTabWidget*>(sheet->parentWidget()->parentWidget())
                    ->setCurrentWidget(sheet);
                for (auto row = page.controls.begin(); row != page.controls.end(); ++row) {
                    QWidget* control = ui::ControlOf(*window_, *row);
                    QVERIFY2(sheet->rect().contains(control->geometry()), row->name);
                    for (auto other = std::next(row); other != page.controls.end(); ++other)
                        QVERIFY2(!row->geometry.intersects(other->geometry),
                                 qPrintable(QStringLiteral("%1, %2").arg(row->name, other->name)));
                    if (auto* box = qobject_cast<QCheckBox*>(control)) {
                        QStyleOptionButton option;
                        option.initFrom(box);
                        const QRect text =
                            box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
                        QVERIFY2(box->fontMetrics().horizontalAdvance(box->text()) <= text.width(),
                                 row->name);
                    }
                }
            }
        }
    }

    // Every check box says in its tooltip what it does.
    void everyCheckBoxHasATooltip() {
        for (const QCheckBox* box : window_->findChildren<QCheckBox*>())
            QVERIFY2(!box->toolTip().isEmpty(), qPrintable(box->objectName()));
    }

    // Enter in a field of a tab computes that tab, as its "Calcola" does.
    void enterComputesTheTab() {
        int interest = 0;
        int fee = 0;
        BoxCatcher catcher;  // the interest tab's empty dates are reported
        connect(window_->computeInterestButton, &QPushButton::clicked, this, [&] { ++interest; });
        connect(window_->computeFeeNoteButton, &QPushButton::clicked, this, [&] { ++fee; });
        QTest::keyClick(window_->capitalField, Qt::Key_Return);
        QTest::keyClick(window_->taxableExpensesField, Qt::Key_Enter);
        QCOMPARE(interest, 1);
        QCOMPARE(fee, 1);
        QTRY_COMPARE(catcher.boxes.size(), 1);
    }

    void resultFieldsAreSilver() {
        QCOMPARE(window_->interestField->palette().color(QPalette::Base), kSilver);
        QCOMPARE(window_->totalField->palette().color(QPalette::Base), kSilver);
        QVERIFY(window_->capitalField->palette().color(QPalette::Base) != kSilver);
    }

    void datePicker() {
        const QDateEdit* picker = window_->deadlineStartPicker;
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
        QDateEdit* picker = window_->deadlineStartPicker;
        picker->setDate(QDate(2026, 12, 17));
        window_->tabs->setCurrentWidget(window_->conversionAndDatesPage);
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
        QCOMPARE(window_->showSummariesButton->focusPolicy(), Qt::NoFocus);
        QVERIFY(!window_->showSummariesButton->autoRaise());
    }

    void memo() {
        const QPlainTextEdit* memo = window_->infoText;
        QCOMPARE(memo->parentWidget(), window_->infoPage);
        QCOMPARE(memo->objectName(), QStringLiteral("Memo1"));
        QCOMPARE(memo->accessibleName(), QStringLiteral("info"));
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
            << QStringList{"ECapitale", "EInizio",   "EFine",       "EInteressi", "Etotale",
                           "BCalcola",  "CBRiporto", "CBRiepilogo", "CBMoratori"};
        QTest::newRow("Cambio") << QStringList{"TabSheet3", "TabSheet5"}
                                << QStringList{"Edit2", "Edit3"};
        QTest::newRow("Calcola Date")
            << QStringList{"TabSheet3", "TabSheet6"}
            << QStringList{"Edit1", "CheckBox1", "CheckBox2", "Button1",
                           "DTP3",  "CheckBox3", "CBFestivi", "CBRitroso"};
        // inverseTotalField is hidden at start and so out of reach.
        QTest::newRow("Fattura") << QStringList{"TabSheet2"}
                                 << QStringList{"ECompetenze", "EspeseE", "EspeseI", "CBRFSG",
                                                "CBImposta",   "Button2", "CBINV",   "CBAttuali"};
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

    // The summaries window showing would keep the program alive on its own.
    void closingTheWindowEndsTheProgram() {
        window_->show();
        summaries_->show();
        QVERIFY(QTest::qWaitForWindowExposed(summaries_.get()));
        QTimer::singleShot(0, window_.get(), [this] { QVERIFY(window_->close()); });
        // Should the loop not end, the second timer ends it with a failure code.
        QTimer::singleShot(60000, [] { QCoreApplication::exit(1); });
        QCOMPARE(QCoreApplication::exec(), 0);
    }

  private:
    std::unique_ptr<MainWindow> window_;
    std::unique_ptr<ui::SummariesWindow> summaries_;
};

CALCOLINA_TEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
