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

using main_window_test::Control;

// The grey used for the window background and for result fields; palette colours are compared to
// it exactly, so a change of shade must be made here too.
const QColor kSilver(192, 192, 192);

// What a control shows: a label's or button's caption, an edit field's text as read.
QString CaptionOf(const QWidget* control) {
    // Casts are tried from the most specific kind, and qobject_cast also matches subclasses, so a
    // widget that is several of these kinds takes the first branch that fits; any other widget
    // gives an empty string.
    if (auto* date = qobject_cast<const ui::MaskedDateEdit*>(control)) return date->MaskedText();
    if (auto* label = qobject_cast<const QLabel*>(control)) return label->text();
    if (auto* edit = qobject_cast<const QLineEdit*>(control)) return edit->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
    return {};
}

// Pairs a row of a design table with the page that holds it, so one data-driven test can find both
// the control and its expected parent.
struct DesignedControl {
    const ui::PageDesign* page;
    const ui::ControlDesign* row;
};

// Every row of every page's table.
const std::vector<DesignedControl>& DesignedControls() {
    // Built once, on first call, as a function-local static, so controls_data and controls see the
    // same order and the index in each data row picks the same control in both.
    static const std::vector<DesignedControl> controls = [] {
        std::vector<DesignedControl> all;
        // Outer pages come before inner ones, and each page keeps its table order; that sequence
        // is what the row index counts.
        for (const auto& pages : {ui::OuterPages(), ui::InnerPages()})
            for (const ui::PageDesign& page : pages)
                for (const ui::ControlDesign& row : page.controls) all.push_back({&page, &row});
        return all;
    }();
    return controls;
}

// A field captioned by a label takes the label's caption; any other control its own name, else
// its caption.
// The widget of the given object name in the window, null if there is none.
QWidget* Named(const QWidget& window, const char* name) {
    // findChild searches all descendants and returns the first match. The controls test checks
    // that each name is found only once.
    return window.findChild<QWidget*>(QString::fromLatin1(name));
}

// The field a label's row captions; null for rows without one.
QWidget* BuddyOf(const QWidget& window, const ui::ControlDesign& row) {
    // Rows without a buddy give null, which never equals a control that exists.
    return row.buddy ? Named(window, row.buddy) : nullptr;
}

// Scans every row of the same page for a label whose buddy is this control, and the first such
// label wins. For example, a label row whose buddy is "ECapitale" gives ECapitale that label's
// caption.
QString ExpectedAccessibleName(const QWidget& window, const ui::PageDesign& page,
                               const ui::ControlDesign& row) {
    const QWidget* control = Named(window, row.name);
    for (const ui::ControlDesign& label : page.controls)
        if (BuddyOf(window, label) == control) return QString::fromUtf8(label.caption);
    // With neither accessibleName nor caption, fromUtf8 of a null pointer gives an empty string;
    // the controls test then asks for no non-empty name.
    return QString::fromUtf8(row.accessibleName ? row.accessibleName : row.caption);
}

}  // namespace

// Checks the main window against its design tables and against fixed startup values.
class TestMainWindow : public QObject {
    Q_OBJECT

  private slots:
    // Each slot gets a fresh pair of windows, so a ticked box or a changed tab never carries into
    // the next slot.
    void init() { main_window_test::CreateWindows(window_, summaries_); }

    // Ends each slot by destroying both windows, so the next init starts from scratch.
    void cleanup() { main_window_test::DestroyWindows(window_, summaries_); }

    void window() {
        QCOMPARE(window_->windowTitle(), QStringLiteral("Calcolina"));
        // Compared without showing the window, so these are the position and size set when it is
        // built.
        QCOMPARE(window_->pos(), QPoint(302, 215));
        QCOMPARE(window_->size(), QSize(249, 197));
        QCOMPARE(window_->palette().color(QPalette::Window), kSilver);
        QCOMPARE(window_->font().family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(window_->font().pixelSize(), 11);
    }

    void pages() {
        const auto check = [this](const QTabWidget* tabs, std::span<const ui::PageDesign> pages,
                                  std::size_t startPage) {
            // QCOMPARE needs both sides to have one type, hence the cast of the table size.
            QCOMPARE(tabs->count(), qsizetype(pages.size()));
            for (int i = 0; i < tabs->count(); ++i) {
                const ui::PageDesign& page = pages[i];
                QCOMPARE(tabs->widget(i), Named(*window_, page.name));
                QCOMPARE(tabs->widget(i)->objectName(), QString::fromLatin1(page.name));
                QCOMPARE(tabs->tabText(i), QString::fromUtf8(page.caption));
            }
            // The start page is the one current before any click, taken from the table's start
            // index.
            QCOMPARE(tabs->currentWidget(), Named(*window_, pages[startPage].name));
        };
        check(Control<QTabWidget>(*window_, "PageControl1"), ui::OuterPages(), ui::kOuterStartPage);
        // The inner tab widget sits inside TabSheet3, so its pages are nested two tab levels deep.
        QVERIFY(Control<QWidget>(*window_, "TabSheet3")
                    ->isAncestorOf(Control<QTabWidget>(*window_, "PageControl2")));
        check(Control<QTabWidget>(*window_, "PageControl2"), ui::InnerPages(), ui::kInnerStartPage);
        QCOMPARE(Control<QTabWidget>(*window_, "PageControl1")->objectName(),
                 QStringLiteral("PageControl1"));
        QCOMPARE(Control<QTabWidget>(*window_, "PageControl2")->objectName(),
                 QStringLiteral("PageControl2"));
    }

    // The outer tab widget fills the whole client area and follows resizes; QTRY is used because
    // the new layout arrives through events.
    void pageControlsFollowTheWindow() {
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        QCOMPARE(Control<QTabWidget>(*window_, "PageControl1")->geometry(), window_->rect());
        window_->resize(400, 300);
        QTRY_COMPARE(Control<QTabWidget>(*window_, "PageControl1")->geometry(),
                     QRect(0, 0, 400, 300));
        // The inner tab widget is checked only after TabSheet3 comes to the front, so its size has
        // been set.
        Control<QTabWidget>(*window_, "PageControl1")
            ->setCurrentWidget(Control<QWidget>(*window_, "TabSheet3"));
        QTRY_COMPARE(Control<QTabWidget>(*window_, "PageControl2")->geometry(),
                     Control<QWidget>(*window_, "TabSheet3")->rect());
        Control<QTabWidget>(*window_, "PageControl1")
            ->setCurrentWidget(Control<QWidget>(*window_, "TabSheet4"));
        // The memo fills TabSheet4 once that page is shown.
        QTRY_COMPARE(Control<QPlainTextEdit>(*window_, "Memo1")->geometry(),
                     Control<QWidget>(*window_, "TabSheet4")->rect());
    }

    void controls_data() {
        QTest::addColumn<int>("index");
        // Rows are named after the control, and the index lets controls() read the same entry
        // back.
        for (std::size_t i = 0; i < DesignedControls().size(); ++i)
            QTest::newRow(DesignedControls()[i].row->name) << int(i);
    }

    // Each designed control is made once, under the name its row gives, as the row says.
    void controls() {
        QFETCH(int, index);
        const auto [page, row] = DesignedControls()[index];
        const QString name = QString::fromLatin1(row->name);
        QWidget* control = Named(*window_, row->name);
        QVERIFY(control);
        QCOMPARE(control->objectName(), name);
        // findChildren searches the whole window, so a count of one proves the name is unique
        // everywhere, not just on this page.
        QCOMPARE(window_->findChildren<QWidget*>(name).size(), 1);
        // The direct parent must be the page itself, not some container placed in between.
        QCOMPARE(control->parentWidget(), Named(*window_, page->name));
        if (row->caption) QCOMPARE(CaptionOf(control), QString::fromUtf8(row->caption));
        // Before the window is shown, geometry is exactly what was set from the row.
        QCOMPARE(control->geometry(), row->geometry);
        // isHidden, not isVisible, because the window is not shown here and isVisible would be
        // false for every control.
        QCOMPARE(control->isHidden(), bool(row->flags & ui::kHidden));
        QCOMPARE(control->isEnabled(), !(row->flags & ui::kDisabled));
        if (auto* box = qobject_cast<QCheckBox*>(control))
            QCOMPARE(box->isChecked(), bool(row->flags & ui::kChecked));
        if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            QVERIFY(!edit->isReadOnly());
            // Silver background and the flag must agree both ways: silver without the flag fails,
            // and so does the flag without silver.
            QCOMPARE(edit->palette().color(QPalette::Base) == kSilver,
                     bool(row->flags & ui::kSilverBackground));
        }
        // A screen reader finds every control by a name: its own, or its label's caption.
        QCOMPARE(control->accessibleName(), ExpectedAccessibleName(*window_, *page, *row));
        // A label with no text yet (a warning) is read by its text once it has one.
        if (row->caption || row->accessibleName) QVERIFY(!control->accessibleName().isEmpty());
        // A label's buddy must be the field its row names, and a label row without a buddy must
        // have none.
        if (auto* label = qobject_cast<QLabel*>(control))
            QCOMPARE(label->buddy(), BuddyOf(*window_, *row));
    }

    // No page holds a control its table does not name, and no two rows name one control.
    void pagesHoldOnlyTheirDesignedControls() {
        // insert().second is false when a widget was already seen, which means two rows lead to
        // one control.
        std::set<const QWidget*> made;
        for (const auto& pages : {ui::OuterPages(), ui::InnerPages()}) {
            for (const ui::PageDesign& page : pages) {
                // Pages with an empty table are skipped rather than held to a count of zero
                // children.
                if (page.controls.empty()) continue;
                const QWidget* sheet = Named(*window_, page.name);
                // Only direct children are counted, so the inner widgets of a composite control do
                // not add to the total.
                QCOMPARE(sheet->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(),
                         qsizetype(page.controls.size()));
                for (const ui::ControlDesign& row : page.controls)
                    QVERIFY2(made.insert(Named(*window_, row.name)).second, row.name);
            }
        }
    }

    // Every control lies whole inside its page and clear of the others, so that a control added
    // to a tab sits in free space; a check box has room for its whole caption.
    void controlsFitTheirPages() {
        // The window is shown and TabSheet3 brought forward, so the inner pages can be laid out
        // when each comes to the front.
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        Control<QTabWidget>(*window_, "PageControl1")
            ->setCurrentWidget(Control<QWidget>(*window_, "TabSheet3"));
        for (const auto& pages : {ui::OuterPages(), ui::InnerPages()}) {
            for (const ui::PageDesign& page : pages) {
                QWidget* sheet = Named(*window_, page.name);
                // A page is laid out once it comes to the front.
                qobject_cast<QTabWidget*>(sheet->parentWidget()->parentWidget())
                    ->setCurrentWidget(sheet);
                for (auto row = page.controls.begin(); row != page.controls.end(); ++row) {
                    QWidget* control = Named(*window_, row->name);
                    QVERIFY2(sheet->rect().contains(control->geometry()), row->name);
                    // Each pair is compared once, using the designed rectangles rather than the
                    // live ones.
                    for (auto other = std::next(row); other != page.controls.end(); ++other)
                        QVERIFY2(!row->geometry.intersects(other->geometry),
                                 qPrintable(QStringLiteral("%1, %2").arg(row->name, other->name)));
                    if (auto* box = qobject_cast<QCheckBox*>(control)) {
                        QStyleOptionButton option;
                        option.initFrom(box);
                        const QRect text =
                            box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
                        // The caption's width in the box's own font must fit the content area that
                        // the style leaves beside the indicator.
                        QVERIFY2(box->fontMetrics().horizontalAdvance(box->text()) <= text.width(),
                                 row->name);
                    }
                }
            }
        }
    }

    // Every check box says in its tooltip what it does.
    void everyCheckBoxHasATooltip() {
        // findChildren is recursive, so check boxes on inner pages are covered too.
        for (const QCheckBox* box : window_->findChildren<QCheckBox*>())
            QVERIFY2(!box->toolTip().isEmpty(), qPrintable(box->objectName()));
    }

    // Enter in a field of a tab computes that tab, as its "Calcola" does.
    void enterComputesTheTab() {
        int interest = 0;
        int fee = 0;
        BoxCatcher catcher;  // the interest tab's empty dates are reported
        connect(Control<QPushButton>(*window_, "BCalcola"), &QPushButton::clicked, this,
                [&] { ++interest; });
        connect(Control<QPushButton>(*window_, "Button2"), &QPushButton::clicked, this,
                [&] { ++fee; });
        // Return from the main keyboard and Enter from the keypad are both tried, one in each tab.
        QTest::keyClick(Control<QLineEdit>(*window_, "ECapitale"), Qt::Key_Return);
        QTest::keyClick(Control<QLineEdit>(*window_, "EspeseI"), Qt::Key_Enter);
        // Exactly one click each shows that Enter in one tab does not press the other tab's
        // button.
        QCOMPARE(interest, 1);
        QCOMPARE(fee, 1);
        // QTRY keeps running the event loop until the reported box has been caught, or times out.
        QTRY_COMPARE(catcher.boxes.size(), 1);
    }

    void resultFieldsAreSilver() {
        QCOMPARE(Control<QLineEdit>(*window_, "EInteressi")->palette().color(QPalette::Base),
                 kSilver);
        QCOMPARE(Control<QLineEdit>(*window_, "Etotale")->palette().color(QPalette::Base), kSilver);
        QVERIFY(Control<QLineEdit>(*window_, "ECapitale")->palette().color(QPalette::Base) !=
                kSilver);
    }

    void datePicker() {
        const QDateEdit* picker = Control<QDateEdit>(*window_, "DTP3");
        // The picker starts at today's date.
        QCOMPARE(picker->date(), QDate::currentDate());
        QVERIFY(picker->calendarPopup());
        // Shown as, for example, "17/12/2026", the text that the click tests below aim at.
        QCOMPARE(picker->displayFormat(), QStringLiteral("dd/MM/yyyy"));
        QCOMPARE(picker->displayedSections(), QDateTimeEdit::DaySection |
                                                  QDateTimeEdit::MonthSection |
                                                  QDateTimeEdit::YearSection);
    }

    // A click selects the day, month or year under it, which the digits then replace.
    void datePickerClickSelectsThePartUnderIt_data() {
        // In "17/12/2026", character 1 lies in the day, 4 in the month and 8 in the year.
        QTest::addColumn<int>("position");  // character clicked in "17/12/2026"
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("date");
        // Typing "20" over the selected day turns 17/12/2026 into 20/12/2026.
        QTest::newRow("day") << 1 << "20" << QDate(2026, 12, 20);
        QTest::newRow("month") << 4 << "07" << QDate(2026, 7, 17);
        QTest::newRow("year") << 8 << "2008" << QDate(2008, 12, 17);
    }

    void datePickerClickSelectsThePartUnderIt() {
        QFETCH(int, position);
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        QDateEdit* picker = Control<QDateEdit>(*window_, "DTP3");
        picker->setDate(QDate(2026, 12, 17));
        Control<QTabWidget>(*window_, "PageControl1")
            ->setCurrentWidget(Control<QWidget>(*window_, "TabSheet3"));
        window_->show();
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        auto* text = picker->findChild<QLineEdit*>();
        // Steps right along the middle of the field until the character under the point reaches
        // the wanted position, so the click lands on that character whatever the font; it stops at
        // the field's right edge.
        QPoint point(0, text->height() / 2);
        while (point.x() < text->width() && text->cursorPositionAt(point) < position) point.rx()++;
        QTest::mouseClick(text, Qt::LeftButton, {}, point);
        // Lets the click's selection take effect before any key arrives.
        QCoreApplication::processEvents();
        // Keys go to the picker, which edits the section chosen by the click.
        QTest::keyClicks(picker, typed);
        // For the year row, 2008 replaces 2026, giving 17/12/2008.
        QCOMPARE(picker->date(), date);
    }

    void speedButtonNeverTakesTheFocus() {
        // With NoFocus, clicking the button leaves focus on the field being edited; autoRaise off
        // keeps its frame drawn at all times.
        QCOMPARE(Control<QToolButton>(*window_, "SpeedButton1")->focusPolicy(), Qt::NoFocus);
        QVERIFY(!Control<QToolButton>(*window_, "SpeedButton1")->autoRaise());
    }

    void memo() {
        const QPlainTextEdit* memo = Control<QPlainTextEdit>(*window_, "Memo1");
        QCOMPARE(memo->parentWidget(), Control<QWidget>(*window_, "TabSheet4"));
        QCOMPARE(memo->objectName(), QStringLiteral("Memo1"));
        QCOMPARE(memo->accessibleName(), QStringLiteral("info"));
        QVERIFY(memo->toPlainText().isEmpty());
        QVERIFY(!memo->isReadOnly());
        // Lines wrap at the memo's width, and the vertical scroll bar shows even when the text
        // fits.
        QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    }

    void tabOrder_data() {
        // Pages to bring to the front, outer before inner, then the controls that Tab must visit
        // in that order.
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
            << QStringList{"Edit1",     "CheckBox1", "CheckBox2", "Button1", "DTP3",
                           "CheckBox3", "CBFestivi", "CBRitroso", "CBMesi",  "CBRiepilogoDate"};
        // "Roma" is reached only once "Festivi" is ticked.
        QTest::newRow("Calcola Date with Festivi")
            << QStringList{"TabSheet3", "TabSheet6"}
            << QStringList{"CBFestivi", "CBRitroso", "CBMesi", "CBRoma", "CBRiepilogoDate"};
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
        // Listed order matters: the outer tab must show TabSheet3 before the inner tab selects its
        // page.
        for (const QString& page : pages) {
            auto* tabs = qobject_cast<QTabWidget*>(
                window_->findChild<QWidget*>(page)->parentWidget()->parentWidget());
            tabs->setCurrentWidget(window_->findChild<QWidget*>(page));
        }
        // Rows that include CBRoma tick Festivi first so that CBRoma joins the chain.
        if (order.contains(QStringLiteral("CBRoma")))
            Control<QCheckBox>(*window_, "CBFestivi")->setChecked(true);
        auto* first = window_->findChild<QWidget*>(order.front());
        first->setFocus(Qt::OtherFocusReason);
        // Focus is waited for, since it takes effect only in the active window.
        QTRY_VERIFY(first->hasFocus());
        for (qsizetype i = 1; i < order.size(); ++i) {
            // Tab goes to whichever widget holds focus, just as a user's key press would.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            auto* next = window_->findChild<QWidget*>(order[i]);
            // On failure, the message names the previous control, the expected one and the actual
            // holder of focus.
            QVERIFY2(next->hasFocus(),
                     qPrintable(QStringLiteral("after %1: %2 expected, %3 has it")
                                    .arg(order[i - 1], order[i],
                                         QApplication::focusWidget()->objectName())));
        }
    }

    // The summaries window showing would keep the program alive on its own.
    void closingTheWindowEndsTheProgram() {
        window_->show();
        // The summaries window stays open while the main window closes, which is the case under
        // test.
        summaries_->show();
        QVERIFY(QTest::qWaitForWindowExposed(summaries_.get()));
        // A zero timer fires only once exec below is running the loop, so the close happens inside
        // it.
        QTimer::singleShot(0, window_.get(), [this] { QVERIFY(window_->close()); });
        // Should the loop not end, the second timer ends it with a failure code.
        QTimer::singleShot(60000, [] { QCoreApplication::exit(1); });
        // exec returns 0 when the loop quits normally, and 1 if the safety timer had to end it.
        QCOMPARE(QCoreApplication::exec(), 0);
    }

  private:
    // Both windows are created by init and destroyed by cleanup around every slot.
    std::unique_ptr<ui::MainWindow> window_;
    std::unique_ptr<ui::SummariesWindow> summaries_;
};

// The generated meta-object code for this Q_OBJECT class, which is defined in a .cpp file, is
// included just below.
CALCOLINA_TEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
