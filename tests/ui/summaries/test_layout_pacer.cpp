// Laying a long text out in short steps between events.
#include <QAbstractTextDocumentLayout>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <memory>

#include "calcolina_test_main.h"
#include "ui/summaries/layout_pacer.h"

using ui::LayoutPacer;

namespace {

// A text of `lines` short lines on a page as wide as the summaries window's. Its layout starts
// at once: the first step lays out the first screen or so, the rest waits for the events.
std::unique_ptr<QTextDocument> LongText(int lines) {
    auto document = std::make_unique<QTextDocument>();
    QString text;
    for (int i = 1; i <= lines; ++i) text += QStringLiteral("riga %1\n").arg(i);
    text.chop(1);
    document->setPlainText(text);
    document->setPageSize(QSizeF(400, 16'000'000));
    document->documentLayout();
    return document;
}

int FirstNotLaidOut(const QTextDocument& document) {
    const QTextBlock block = LayoutPacer::FirstNotLaidOut(document);
    return block.isValid() ? block.blockNumber() : document.blockCount();
}

bool LaidOut(const QTextBlock& block) {
    return block.layout()->lineCount() > 0;
}

}  // namespace

class TestLayoutPacer : public QObject {
    Q_OBJECT

  private slots:
    // Found however far the layout has gone: the block before it is laid out, it is not.
    void firstNotLaidOut_data() {
        QTest::addColumn<int>("askedFor");  // the block the layout is asked to reach; -1 none
        QTest::newRow("first step only") << -1;
        QTest::newRow("to the middle") << 25000;
        QTest::newRow("near the end") << 45000;
        QTest::newRow("whole") << 49999;
    }
    void firstNotLaidOut() {
        QFETCH(int, askedFor);
        const auto document = LongText(50000);
        if (askedFor >= 0)
            document->documentLayout()->blockBoundingRect(document->findBlockByNumber(askedFor));
        const int first = FirstNotLaidOut(*document);
        QVERIFY(first > askedFor && first > 0);
        QVERIFY(LaidOut(document->findBlockByNumber(first - 1)));
        if (first < document->blockCount()) {
            QVERIFY(!LaidOut(document->findBlockByNumber(first)));
            QVERIFY(!LaidOut(document->lastBlock()));
        }
        QCOMPARE(first == document->blockCount(), askedFor == 49999);
    }

    // With no time left a step lays out one piece, a few hundred lines, and so does every
    // step after it: Qt's own steps double each time, and the tenth would lay out thousands.
    // Steps with time go on to the end.
    void stepLaysOutOnePieceAtATime() {
        const auto document = LongText(100000);
        QAbstractTextDocumentLayout& layout = *document->documentLayout();
        for (int step = 0; step < 10; ++step) {
            const int before = FirstNotLaidOut(*document);
            QVERIFY(LayoutPacer::Step(layout, 0));
            const int after = FirstNotLaidOut(*document);
            QVERIFY2(after > before && after - before <= 500,
                     qPrintable(QStringLiteral("from %1 to %2").arg(before).arg(after)));
        }
        while (LayoutPacer::FirstNotLaidOut(*document).isValid())
            QVERIFY(LayoutPacer::Step(layout, LayoutPacer::kStepMs));
        QVERIFY(LaidOut(document->lastBlock()));
    }

    // Paced, the text is laid out whole between events, and its size is still reported as it
    // grows, up to the whole text's: the scroll bar follows it.
    void pacedTextIsLaidOutWholeBetweenEvents() {
        const auto document = LongText(100000);
        QAbstractTextDocumentLayout& layout = *document->documentLayout();
        QSignalSpy sizes(&layout, &QAbstractTextDocumentLayout::documentSizeChanged);
        LayoutPacer pacer;
        pacer.Pace(*document);
        QTRY_VERIFY_WITH_TIMEOUT(!LayoutPacer::FirstNotLaidOut(*document).isValid(), 60000);
        QTRY_VERIFY(!sizes.isEmpty() && sizes.constLast().constFirst().toSizeF().height() ==
                                            layout.documentSize().height());
        QVERIFY(sizes.size() > 1);
    }
};

CALCOLINA_TEST_MAIN(TestLayoutPacer)
#include "test_layout_pacer.moc"
