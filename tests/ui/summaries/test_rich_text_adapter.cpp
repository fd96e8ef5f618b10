// QTextDocument <-> rich-text model, and the round trip through RTF.
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <memory>

#include "calcolina_test_main.h"
#include "rtf/rtf_reader.h"
#include "rtf/rtf_writer.h"
#include "ui/summaries/rich_text_adapter.h"

namespace {

// Every test document gets this as its default font in init(); 13 px in this family is what the
// halfPoints rows treat as the editor's 10 pt, so 13 px reads back as 20 half-points.
QFont EditorFont() {
    QFont font(QStringLiteral("Liberation Mono"));
    font.setPixelSize(13);
    return font;
}

// Joins the text of every run in a paragraph, so tests compare paragraph contents however the
// adapter split them into runs; an empty paragraph gives "" and still counts as one entry.
QStringList ParagraphTexts(const rtf::Document& document) {
    QStringList texts;
    for (const rtf::Paragraph& paragraph : document.paragraphs) {
        QString text;
        for (const rtf::Run& run : paragraph.runs) text += QString::fromStdString(run.text);
        texts << text;
    }
    return texts;
}

// A character format from the columns shared by the format tables.
QTextCharFormat FormatOf(const QString& family, double points, int pixels, bool bold, bool italic,
                         bool underline, bool strikeOut, const QColor& color) {
    // Each column sets a property only when it asks for one: an empty family, zero points, zero
    // pixels and an invalid colour leave the property unset, so the "default" row gives an empty
    // format that inherits everything from the document's default font.
    QTextCharFormat format;
    if (!family.isEmpty()) format.setFontFamilies({family});
    if (points > 0) format.setFontPointSize(points);
    // Pixel size is a property separate from point size; formatToRun expects it converted as
    // pixels * 3 / 2 half-points when no point size is set.
    if (pixels > 0) format.setProperty(QTextFormat::FontPixelSize, pixels);
    if (bold) format.setFontWeight(QFont::Bold);
    if (italic) format.setFontItalic(true);
    if (underline) format.setFontUnderline(true);
    if (strikeOut) format.setFontStrikeOut(true);
    // QColor(Qt::black) is valid, so the "black is a colour" row checks that black stays an
    // explicit colour and is not read as "no colour".
    if (color.isValid()) format.setForeground(color);
    return format;
}

// The column order must match the order of the values in every row and the order of QFETCH in
// FETCH_FORMAT.
void AddFormatColumns() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<double>("points");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<bool>("underline");
    QTest::addColumn<bool>("strikeOut");
    QTest::addColumn<QColor>("color");
}

void AddFormatRows() {
    const QColor none;
    QTest::newRow("default") << "" << 0.0 << 0 << false << false << false << false << none;
    QTest::newRow("bold") << "" << 0.0 << 0 << true << false << false << false << none;
    QTest::newRow("italic") << "" << 0.0 << 0 << false << true << false << false << none;
    QTest::newRow("underline") << "" << 0.0 << 0 << false << false << true << false << none;
    QTest::newRow("strike-out") << "" << 0.0 << 0 << false << false << false << true << none;
    QTest::newRow("colour") << "" << 0.0 << 0 << false << false << false << false
                            << QColor(0x12, 0x34, 0x56);
    QTest::newRow("black is a colour")
        << "" << 0.0 << 0 << false << false << false << false << QColor(Qt::black);
    QTest::newRow("family") << "Liberation Serif" << 0.0 << 0 << false << false << false << false
                            << none;
    QTest::newRow("point size") << "" << 14.0 << 0 << false << false << false << false << none;
    QTest::newRow("half point size") << "" << 7.5 << 0 << false << false << false << false << none;
    QTest::newRow("everything") << "Liberation Sans" << 18.0 << 0 << true << true << true << true
                                << QColor(Qt::red);
}

// Use only in a test whose _data function called AddFormatColumns; it declares one local per
// column plus `format`, built by FormatOf.
#define FETCH_FORMAT()             \
    QFETCH(QString, family);       \
    QFETCH(double, points);        \
    QFETCH(int, pixels);           \
    QFETCH(bool, bold);            \
    QFETCH(bool, italic);          \
    QFETCH(bool, underline);       \
    QFETCH(bool, strikeOut);       \
    QFETCH(QColor, color);         \
    const QTextCharFormat format = \
        FormatOf(family, points, pixels, bold, italic, underline, strikeOut, color)

}  // namespace

class TestRichTextAdapter : public QObject {
    Q_OBJECT

  private:
    // The editor document under test, emptied and given the editor font again by init() before
    // every test function.
    QTextDocument document_;

    // `rich` as a load builds it, with the settings of the document under test.
    std::unique_ptr<QTextDocument> Build(const rtf::Document& rich) const {
        // The settings come from document_, whose default font init() sets, so built documents
        // resolve an unset family and size to Liberation Mono at 13 px.
        return ui::BuildDocument(rich, ui::SettingsOf(document_), {});
    }

  private slots:
    // Runs before each test function, so text and formats from earlier tests never reach the next
    // one.
    void init() {
        document_.clear();
        document_.setDefaultFont(EditorFont());
    }

    void halfPoints_data() {
        QTest::addColumn<double>("points");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<int>("expected");
        // Pixels are multiplied by 1.5 and rounded: 13 px gives 19.5, which becomes 20; 11 px
        // gives 16.5, which becomes 17; 16 px gives 24.
        QTest::newRow("13 px, the editor's 10 pt") << 0.0 << 13 << 20;
        QTest::newRow("16 px") << 0.0 << 16 << 24;
        QTest::newRow("11 px") << 0.0 << 11 << 17;
        QTest::newRow("12 pt") << 12.0 << 0 << 24;
        QTest::newRow("7.5 pt") << 7.5 << 0 << 15;
        // 10.3 pt doubled is 20.6, which rounds to 21, so fractional point sizes are rounded and
        // not truncated.
        QTest::newRow("10.3 pt") << 10.3 << 0 << 21;
    }
    // Each row sets only one of the two sizes; the other stays at the QFont default.
    void halfPoints() {
        QFETCH(double, points);
        QFETCH(int, pixels);
        QFETCH(int, expected);
        QFont font;
        if (points > 0) font.setPointSizeF(points);
        if (pixels > 0) font.setPixelSize(pixels);
        QCOMPARE(ui::HalfPointsOf(font), expected);
    }

    void formatToRun_data() {
        AddFormatColumns();
        AddFormatRows();
        QTest::newRow("pixel size")
            << "" << 0.0 << 16 << false << false << false << false << QColor();
    }
    void formatToRun() {
        FETCH_FORMAT();
        // A fresh document holds one block, so one insert with a single format must give one
        // paragraph with one run.
        QTextCursor(&document_).insertText(QStringLiteral("testo"), format);
        const rtf::Document rich = ui::ToRichText(document_);
        QCOMPARE(rich.paragraphs.size(), size_t(1));
        QCOMPARE(rich.paragraphs[0].runs.size(), size_t(1));
        const rtf::Run& run = rich.paragraphs[0].runs[0];
        QCOMPARE(QString::fromStdString(run.text), QStringLiteral("testo"));
        // A format with no family must take the family of the document's default font.
        QCOMPARE(QString::fromStdString(run.format.family),
                 family.isEmpty() ? QStringLiteral("Liberation Mono") : family);
        // An explicit point size is doubled and rounded (7.5 gives 15). A pixel size uses integer
        // arithmetic, so 16 gives 24. With neither, the 13 px default gives 20, as in the
        // halfPoints rows.
        const int expectedHalfPoints = points > 0   ? qRound(points * 2)
                                       : pixels > 0 ? pixels * 3 / 2
                                                    : 20;
        QCOMPARE(run.format.halfPoints, expectedHalfPoints);
        QCOMPARE(run.format.bold, bold);
        QCOMPARE(run.format.italic, italic);
        QCOMPARE(run.format.underline, underline);
        QCOMPARE(run.format.strikeOut, strikeOut);
        QCOMPARE(run.format.color.has_value(), color.isValid());
        // rgb() carries alpha 0xFF in its top byte; masking it off leaves 0x123456 for the
        // "colour" row, the form the run stores.
        if (color.isValid()) QCOMPARE(*run.format.color, color.rgb() & 0xFFFFFFu);
    }

    void paragraphs_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        // Even an empty document has one block, so the result is one paragraph. The check at the
        // end of paragraphs() then requires that this paragraph has no runs, not one empty run.
        QTest::newRow("empty") << "" << QStringList{""};
        QTest::newRow("one line") << "uno" << QStringList{"uno"};
        // A trailing break opens a second, empty block, which must survive as an empty paragraph.
        QTest::newRow("ending with a break") << "uno\n" << QStringList{"uno", ""};
        QTest::newRow("only a break") << "\n" << QStringList{"", ""};
        QTest::newRow("empty line inside") << "uno\n\ntre" << QStringList{"uno", "", "tre"};
        // U+2028 stays inside one QTextBlock as a line separator, yet the model must still split
        // it into two paragraphs.
        QTest::newRow("soft line break")
            << QStringLiteral("uno\u2028due") << QStringList{"uno", "due"};
        QTest::newRow("tab kept") << "a\tb" << QStringList{"a\tb"};
    }
    void paragraphs() {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        QTextCursor(&document_).insertText(text);
        const rtf::Document rich = ui::ToRichText(document_);
        QCOMPARE(ParagraphTexts(rich), expected);
        // No paragraph may hold a run with empty text, including the empty paragraphs above.
        for (const rtf::Paragraph& paragraph : rich.paragraphs)
            for (const rtf::Run& run : paragraph.runs) QVERIFY(!run.text.empty());
    }

    void equalFormatsMerge() {
        // Fragments that differ only in properties RTF does not keep make one run.
        QTextCursor cursor(&document_);
        cursor.insertText(QStringLiteral("uno "));
        QTextCharFormat explicitDefault;
        explicitDefault.setFontFamilies({QStringLiteral("Liberation Mono")});
        // The family equals the default's family and RTF keeps no tool tip, so the two fragments
        // must merge into the single run "uno due".
        explicitDefault.setToolTip(QStringLiteral("nota"));
        cursor.insertText(QStringLiteral("due"), explicitDefault);
        const rtf::Document rich = ui::ToRichText(document_);
        QCOMPARE(rich.paragraphs.at(0).runs.size(), size_t(1));
        QCOMPARE(rich.paragraphs[0].runs[0].text, std::string("uno due"));
    }

    // The image's object character must be dropped and the text around it joined in the same
    // paragraph, giving "primadopo".
    void imagesLeftOut() {
        QTextCursor cursor(&document_);
        cursor.insertText(QStringLiteral("prima"));
        QTextImageFormat image;
        image.setName(QStringLiteral("immagine.png"));
        cursor.insertImage(image);
        cursor.insertText(QStringLiteral("dopo"));
        QCOMPARE(ParagraphTexts(ui::ToRichText(document_)), QStringList{"primadopo"});
    }

    void runsWithoutFamilyOrSizeTakeTheDefault() {
        rtf::Document rich;
        // A run with a default-constructed format: no family, no size, no styles.
        rich.paragraphs = {rtf::Paragraph{{rtf::Run{"semplice", {}}}}};
        const auto built = Build(rich);
        // The first fragment of the first block of the loaded document.
        const QTextCharFormat format = built->begin().begin().fragment().charFormat();
        QVERIFY(!format.hasProperty(QTextFormat::FontFamilies));
        QVERIFY(!format.hasProperty(QTextFormat::FontPointSize));
        // Resolving against the default font shows what the editor displays for a format that
        // leaves family and size unset.
        const QFont font = format.font().resolve(built->defaultFont());
        QCOMPARE(font.family(), QStringLiteral("Liberation Mono"));
        QCOMPARE(font.pixelSize(), 13);
    }

    void sizeOfTheDefaultReadsAsTheDefault_data() {
        QTest::addColumn<int>("halfPoints");
        QTest::addColumn<bool>("defaultSize");
        // 20 half-points equals HalfPointsOf of the 13 px default, so the size must load as the
        // default 13 px and not as 10 pt. 24 must load as 12 pt, and 19 as 9.5 pt.
        QTest::newRow("20 half-points: the editor's 13 px") << 20 << true;
        QTest::newRow("24 half-points: 12 pt") << 24 << false;
        QTest::newRow("19 half-points") << 19 << false;
    }
    void sizeOfTheDefaultReadsAsTheDefault() {
        QFETCH(int, halfPoints);
        QFETCH(bool, defaultSize);
        rtf::Document rich;
        rtf::CharFormat format;
        format.family = "Liberation Mono";
        format.halfPoints = halfPoints;
        rich.paragraphs = {rtf::Paragraph{{rtf::Run{"x", format}}}};
        const auto built = Build(rich);
        const QFont font =
            built->begin().begin().fragment().charFormat().font().resolve(built->defaultFont());
        if (defaultSize) {
            QCOMPARE(font.pixelSize(), 13);
        } else {
            QCOMPARE(font.pointSizeF(), halfPoints / 2.0);
        }
        // Whichever way the size was stored, converting back must give the same half-points, so a
        // save after a load keeps the size.
        QCOMPARE(ui::HalfPointsOf(font), halfPoints);
    }

    void builtDocumentHoldsOnlyTheTextWithNoStepToUndo() {
        QTextCursor(&document_).insertText(QStringLiteral("vecchio\ntesto"));
        rtf::Document rich;
        // The trailing empty Paragraph must load as the final "\n" in the plain text.
        rich.paragraphs = {rtf::Paragraph{{rtf::Run{"nuovo", {}}}}, rtf::Paragraph{}};
        const auto built = Build(rich);
        // The old text in document_ must not reach the built document; only the settings are taken
        // from it.
        QCOMPARE(built->toPlainText(), QStringLiteral("nuovo\n"));
        // Building must not leave the load as a step the user could undo, while undo stays enabled
        // for later edits.
        QVERIFY(!built->isUndoAvailable());
        QVERIFY(built->isUndoRedoEnabled());
    }

    void roundTripThroughRtf_data() {
        AddFormatColumns();
        QTest::addColumn<QString>("text");
        const QColor none;
        // A fee-note line as the calculators write it, with its run of spaces and comma decimals.
        const QString latin = QStringLiteral("Competenze                      1.000,00");
        QTest::newRow("plain line")
            << "" << 0.0 << 0 << false << false << false << false << none << latin;
        QTest::newRow("paragraphs with empty ones")
            << "" << 0.0 << 0 << false << false << false << false << none << "uno\n\ndue\n\n";
        QTest::newRow("only line breaks")
            << "" << 0.0 << 0 << false << false << false << false << none << "\n\n";
        QTest::newRow("RTF specials") << "" << 0.0 << 0 << false << false << false << false << none
                                      << "graffe {} e \\barra\\ \tcon tab";
        QTest::newRow("accents and euro")
            << "" << 0.0 << 0 << false << false << false << false << none
            << QStringLiteral("Perché è già € 5 “sì” – àèìòù");
        QTest::newRow("beyond Latin-1")
            << "" << 0.0 << 0 << false << false << false << false << none
            << QStringLiteral("Čeština Ελληνικά Русский 日本語 עברית 😀");
        QTest::newRow("bold") << "" << 0.0 << 0 << true << false << false << false << none << latin;
        QTest::newRow("italic") << "" << 0.0 << 0 << false << true << false << false << none
                                << latin;
        QTest::newRow("underline")
            << "" << 0.0 << 0 << false << false << true << false << none << latin;
        QTest::newRow("strike-out")
            << "" << 0.0 << 0 << false << false << false << true << none << latin;
        QTest::newRow("colour") << "" << 0.0 << 0 << false << false << false << false
                                << QColor(0x12, 0x34, 0x56) << latin;
        QTest::newRow("family") << "Liberation Serif" << 0.0 << 0 << false << false << false
                                << false << none << latin;
        QTest::newRow("point size")
            << "" << 14.0 << 0 << false << false << false << false << none << latin;
        QTest::newRow("half point size")
            << "" << 7.5 << 0 << false << false << false << false << none << latin;
        QTest::newRow("everything, several lines")
            << "Liberation Sans" << 18.0 << 0 << true << true << true << true << QColor(Qt::red)
            << QStringLiteral("prima € riga\n\nterza Ω riga");
    }
    void roundTripThroughRtf() {
        FETCH_FORMAT();
        QFETCH(QString, text);
        QTextCursor cursor(&document_);
        cursor.insertText(QStringLiteral("inizio "));  // a default run before the formatted one
        cursor.insertText(text, format);
        const rtf::Document before = ui::ToRichText(document_);

        // The whole path a save and a later open take: model to RTF bytes, bytes back to a model,
        // model to a document.
        const std::string bytes = rtf::WriteRtf(before);
        const std::optional<rtf::Document> read = rtf::ReadRtf(bytes);
        // A read that fails returns no value, so the round trip stops here.
        QVERIFY(read.has_value());
        const auto loaded = Build(*read);
        // The loaded text must match the editor's text exactly, including the leading "inizio "
        // run and any empty paragraphs.
        QCOMPARE(loaded->toPlainText(), document_.toPlainText());
        // Comparing the models as well checks that every format property came back, not only the
        // text.
        QCOMPARE(ui::ToRichText(*loaded), before);
    }
};

CALCOLINA_TEST_MAIN(TestRichTextAdapter)
#include "test_rich_text_adapter.moc"
