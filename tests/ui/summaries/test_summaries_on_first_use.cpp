// The summaries window is made when the calculators first write to it or ask to show it, and
// from then on it is the one window they use.
#include <QTextEdit>
#include <QtTest>

#include "calcolina_test_main.h"
#include "ui/summaries/summaries_on_first_use.h"
#include "ui/summaries/summaries_window.h"

class TestSummariesOnFirstUse : public QObject {
    Q_OBJECT

  private slots:
    void madeOnFirstUseThenKept() {
        {
            ui::SummariesOnFirstUse summaries;
            QVERIFY(!summaries.WindowIfMade());

            // A converter writes to the window without showing it.
            summaries.AppendSummaryLines({QStringLiteral("uno"), QStringLiteral("due")});
            ui::SummariesWindow* const window = summaries.WindowIfMade();
            QVERIFY(window);
            QVERIFY(!window->isVisible());
            QCOMPARE(window->summaryEdit->toPlainText(), QStringLiteral("uno\ndue\n"));

            summaries.AppendSummaryLine(QStringLiteral("tre"));
            summaries.ShowSummaries();
            QCOMPARE(summaries.WindowIfMade(), window);
            QVERIFY(window->isVisible());
            QCOMPARE(window->summaryEdit->toPlainText(), QStringLiteral("uno\ndue\ntre\n"));
        }

        ui::SummariesOnFirstUse shownFirst;
        shownFirst.ShowSummaries();
        QVERIFY(shownFirst.WindowIfMade() && shownFirst.WindowIfMade()->isVisible());
    }
};

CALCOLINA_TEST_MAIN(TestSummariesOnFirstUse)
#include "test_summaries_on_first_use.moc"
