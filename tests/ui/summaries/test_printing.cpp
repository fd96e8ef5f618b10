// Printing the summaries text: the job name, the layout on the page (through a PDF printer),
// the PDF file of "PDF" and of the print dialog, and a real job on the system's default printer
// (a cups-pdf queue set up by scripts/start-cups-pdf.sh).
#include <unistd.h>

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <optional>

#include "calcolina_test_main.h"
#include "message_box_catcher.h"
#include "summaries_test_support.h"
#include "ui/app/ui_errors.h"
#include "ui/summaries/summaries_window.h"
#include "ui/summaries/summary_printing.h"

using summaries_test::ErrorOf;

namespace {

constexpr int kLines = 150;  // two pages and a bit of A4 at 10 pt

QString LineText(int number) {
    return QStringLiteral("Riga %1  Competenze          1.000,00").arg(number, 3, 10, QChar(u'0'));
}

// A fee-note-like log: a short heading line, then kLines numbered lines.
void FillSummaries(ui::SummariesWindow& window) {
    window.AppendSummaryLine(QStringLiteral("Nota spese"));
    for (int i = 1; i <= kLines; ++i) window.AppendSummaryLine(LineText(i));
}

// "Nota spese", the line break as two characters, then 19 characters of the first line.
QString ExpectedJobName() {
    return QStringLiteral("Nota spese  ") + LineText(1).left(19);
}

std::optional<QString> Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput());
}

int PdfPages(const QString& path) {
    const auto info = Run(QStringLiteral("pdfinfo"), {path});
    if (!info) return -1;
    const auto match =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
            .match(*info);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QString PdfPageText(const QString& path, int page) {
    return Run(QStringLiteral("pdftotext"),
               {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                QString::number(page), path, QStringLiteral("-")})
        .value_or(QString());
}

// The numbers of the "Riga NNN" lines on each page, in order.
QList<QList<int>> LineNumbersByPage(const QString& path) {
    QList<QList<int>> pages;
    const int count = PdfPages(path);
    static const QRegularExpression line(QStringLiteral("Riga (\\d{3})"));
    for (int page = 1; page <= count; ++page) {
        QList<int> numbers;
        auto it = line.globalMatch(PdfPageText(path, page));
        while (it.hasNext()) numbers << it.next().captured(1).toInt();
        pages << numbers;
    }
    return pages;
}

void CheckPrintedLines(const QString& path) {
    const QList<QList<int>> pages = LineNumbersByPage(path);
    QVERIFY2(pages.size() >= 2, qPrintable(QStringLiteral("%1 pages").arg(pages.size())));
    // Every line once, in order, page after page: none cut at a page end, none repeated.
    QList<int> all;
    for (const QList<int>& page : pages) {
        QVERIFY(!page.isEmpty());
        all += page;
    }
    QCOMPARE(all.size(), kLines);
    for (int i = 0; i < kLines; ++i) QCOMPARE(all[i], i + 1);
    QVERIFY(PdfPageText(path, 1).contains(QStringLiteral("Nota spese")));
}

struct Box {
    double xMin, yMin, xMax, yMax;
};

// Word boxes (in points) of one page, by word.
QMultiMap<QString, Box> WordBoxes(const QString& path, int page = 1) {
    QMultiMap<QString, Box> boxes;
    const QString number = QString::number(page);
    const QString html =
        Run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), number,
                                          QStringLiteral("-l"), number, path, QStringLiteral("-")})
            .value_or(QString());
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">([^<]*)</word>"));
    auto it = word.globalMatch(html);
    while (it.hasNext()) {
        const auto m = it.next();
        boxes.insert(m.captured(5), Box{m.captured(1).toDouble(), m.captured(2).toDouble(),
                                        m.captured(3).toDouble(), m.captured(4).toDouble()});
    }
    return boxes;
}

constexpr double kMarginPoints = 20.0 / 25.4 * 72.0;  // 2 cm

// Every word of every page lies within 2 cm of the edges of the printable area (`printable`, in
// points from the paper's top-left corner), the text starts at the left margin, and each page
// ends with "Pagina n di m", below the text.
void CheckMarginsAndFooters(const QString& path, const QRectF& printable) {
    const int pages = PdfPages(path);
    QVERIFY(pages >= 2);
    const QRectF inside =
        printable.adjusted(kMarginPoints, kMarginPoints, -kMarginPoints, -kMarginPoints);
    for (int page = 1; page <= pages; ++page) {
        const QMultiMap<QString, Box> boxes = WordBoxes(path, page);
        QVERIFY(!boxes.isEmpty());
        double left = 1e9;
        double lowestText = 0;
        for (auto it = boxes.cbegin(); it != boxes.cend(); ++it) {
            const Box& box = it.value();
            const QString where = QStringLiteral("page %1: '%2' at %3,%4-%5,%6")
                                      .arg(page)
                                      .arg(it.key())
                                      .arg(box.xMin)
                                      .arg(box.yMin)
                                      .arg(box.xMax)
                                      .arg(box.yMax);
            QVERIFY2(box.xMin >= inside.left() - 0.5 && box.xMax <= inside.right() + 0.5 &&
                         box.yMin >= inside.top() - 0.5 && box.yMax <= inside.bottom() + 0.5,
                     qPrintable(where));
            left = qMin(left, box.xMin);
            if (it.key() != u"Pagina" && it.key() != u"di" && !it.key().front().isDigit())
                lowestText = qMax(lowestText, box.yMax);
        }
        QVERIFY2(qAbs(left - inside.left()) < 1.0, qPrintable(QString::number(left)));
        const QString footer = ui::PageFooter(page, pages);
        QCOMPARE(footer, QStringLiteral("Pagina %1 di %2").arg(page).arg(pages));
        QVERIFY2(PdfPageText(path, page).trimmed().endsWith(footer),
                 qPrintable(PdfPageText(path, page).right(80)));
        QVERIFY(boxes.value(QStringLiteral("Pagina")).yMin > lowestText);
    }
}

// Where cups-pdf puts its files, from its "Out" setting.
QString CupsPdfOutputFolder() {
    QString out = QStringLiteral("${HOME}/PDF");
    QFile config(QStringLiteral("/etc/cups/cups-pdf.conf"));
    if (config.open(QIODevice::ReadOnly)) {
        static const QRegularExpression setting(QStringLiteral("^\\s*Out\\s+(\\S.*)$"),
                                                QRegularExpression::MultilineOption);
        const auto match = setting.match(QString::fromUtf8(config.readAll()));
        if (match.hasMatch()) out = match.captured(1).trimmed();
    }
    out.replace(QStringLiteral("${HOME}"), QDir::homePath());
    out.replace(QStringLiteral("${USER}"), qEnvironmentVariable("USER", QStringLiteral("root")));
    return out;
}

// Asks the CUPS scheduler through IPP (ipptool); nothing when it cannot be asked.
std::optional<QString> Ipp(const QString& printer, const QTemporaryDir& dir,
                           const QByteArray& operation, const QStringList& variables = {}) {
    const QString request = dir.filePath(QStringLiteral("request.test"));
    QFile file(request);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return std::nullopt;
    file.write(
        "{\n GROUP operation-attributes-tag\n"
        " ATTR charset attributes-charset utf-8\n"
        " ATTR naturalLanguage attributes-natural-language en\n"
        " ATTR uri printer-uri $uri\n ATTR name requesting-user-name $user\n" +
        operation + "}\n");
    file.close();
    QStringList arguments{QStringLiteral("-c")};
    for (const QString& variable : variables) arguments << QStringLiteral("-d") << variable;
    arguments << QStringLiteral("ipp://localhost/printers/") + printer << request;
    return Run(QStringLiteral("ipptool"), arguments);
}

// The id of the queue's newest job, 0 when it has none, nothing when CUPS cannot be asked.
std::optional<int> NewestJob(const QString& printer, const QTemporaryDir& dir) {
    const auto csv = Ipp(printer, dir,
                         " OPERATION Get-Jobs\n ATTR keyword which-jobs all\n"
                         " ATTR keyword requested-attributes job-id\n DISPLAY job-id\n");
    if (!csv) return std::nullopt;
    int newest = 0;
    for (const QString& line : csv->split(u'\n')) newest = qMax(newest, line.trimmed().toInt());
    return newest;
}

QString JobName(const QString& printer, const QTemporaryDir& dir, int job) {
    const auto csv = Ipp(printer, dir,
                         " OPERATION Get-Job-Attributes\n ATTR integer job-id $job\n"
                         " ATTR keyword requested-attributes job-name\n DISPLAY job-name\n",
                         {QStringLiteral("job=%1").arg(job)});
    if (!csv) return {};
    QString name = csv->split(u'\n').value(1);  // after the header line
    if (name.startsWith(u'"') && name.endsWith(u'"')) name = name.mid(1, name.size() - 2);
    return name;
}

// cups-pdf names the file after the title with other characters than letters and digits
// replaced; compare names that way.
QString LettersAndDigits(QString name) {
    for (QChar& c : name)
        if (!c.isLetterOrNumber()) c = u'_';
    return name;
}

}  // namespace

class TestPrinting : public QObject {
    Q_OBJECT

  private:
    QTemporaryDir dir_;

  private slots:
    void jobName_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty text") << ""
                                    << "";
        QTest::newRow("short text taken whole") << "breve"
                                                << "breve";
        QTest::newRow("exactly 31 characters") << QString(31, u'x') << QString(31, u'x');
        QTest::newRow("long line cut at 31, blanks at the end taken off")
            << "Descrizione                      Importi"
            << "Descrizione";
        QTest::newRow("line break counts two") << "Nota spese\nCompetenze  1.000,00\naltro"
                                               << "Nota spese  Competenze  1.000,0";
        // No blanks or line breaks at either end of the name.
        QTest::newRow("break at the cut") << QString(30, u'a') + "\nb" << QString(30, u'a');
        QTest::newRow("final line break") << "a\n"
                                          << "a";
        QTest::newRow("empty lines first") << "\n\nx"
                                           << "x";
        QTest::newRow("blanks and breaks first, then 31 characters")
            << "  \n\t\n  " + QString(40, u'y') << QString(31, u'y');
        QTest::newRow("only blanks") << " \n \n"
                                     << "";
        QTest::newRow("tab as a space") << "a\tb"
                                        << "a b";
        QTest::newRow("soft line break counts two") << QStringLiteral("a\u2028b") << "a  b";
    }
    void jobName() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QTextDocument document;
        QTextCursor(&document).insertText(text);
        QCOMPARE(ui::SummaryJobName(document), expected);
    }

    void printsToPdf() {
        QVERIFY(dir_.isValid());
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        ui::SummariesWindow window;
        FillSummaries(window);
        // A line longer than the page is wide wraps inside the right margin.
        window.AppendSummaryLine(QString(30, u'x') + QStringLiteral(" lunga ").repeated(30));
        window.summaryEdit->resize(80, 50);  // what the window shows plays no part
        window.summaryEdit->moveCursor(QTextCursor::Start);
        window.summaryEdit->moveCursor(QTextCursor::Down, QTextCursor::KeepAnchor);
        const QString path = dir_.filePath(QStringLiteral("riepilogo.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageSize(QPageSize(QPageSize::A4));
        window.PrintTo(printer);

        CheckPrintedLines(path);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(printer.docName(), ExpectedJobName());
        const auto title = QRegularExpression(QStringLiteral("^Title:\\s+(.*)$"),
                                              QRegularExpression::MultilineOption)
                               .match(Run(QStringLiteral("pdfinfo"), {path}).value_or(QString()));
        QCOMPARE(title.captured(1), ExpectedJobName());

        // True size: Liberation Mono advances 0.6 em, and 13 px at 96 dpi are 9.75 pt, so a
        // four-letter word is 23.4 pt wide. A PDF page is all printable: no margin is added.
        const QMultiMap<QString, Box> boxes = WordBoxes(path);
        QVERIFY(boxes.contains(QStringLiteral("Riga")));
        const Box riga = boxes.value(QStringLiteral("Riga"));
        QVERIFY2(qAbs(riga.xMax - riga.xMin - 23.4) < 0.3,
                 qPrintable(QString::number(riga.xMax - riga.xMin)));
        // A PDF page is all printable: the text starts 2 cm from the paper's corner.
        const Box heading = boxes.value(QStringLiteral("Nota"));
        QVERIFY2(qAbs(heading.xMin - kMarginPoints) < 0.5,
                 qPrintable(QString::number(heading.xMin)));
        QVERIFY2(heading.yMin >= kMarginPoints - 0.5 && heading.yMin < kMarginPoints + 3.0,
                 qPrintable(QString::number(heading.yMin)));
        CheckMarginsAndFooters(path, QRectF(0, 0, 595.28, 841.89));
    }

    void printerFailures() {
        ui::SummariesWindow window;
        window.AppendSummaryLine(QStringLiteral("testo"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir_.filePath(QStringLiteral("manca/riepilogo.pdf")));
        QCOMPARE(ErrorOf<ui::PrinterError>([&] { window.PrintTo(printer); }),
                 QStringLiteral("Printer selected is not valid"));
        QCOMPARE(window.summaryEdit->toPlainText(), QStringLiteral("testo\n"));
    }

    void noDefaultPrinter() {
        ui::SummariesWindow window;
        window.AppendSummaryLine(QStringLiteral("testo"));
        window.printDialog.hasDefaultPrinter = [] { return false; };
        bool dialogOpened = false;
        summaries_test::WhenModalOpens<QDialog>(&window, [&](QDialog*) { dialogOpened = true; });
        QCOMPARE(ErrorOf<ui::PrinterError>([&] { window.Print(); }),
                 QStringLiteral("There is no default printer currently selected"));
        QTest::qWait(50);
        QVERIFY(!dialogOpened);
    }

    // "PDF", by its button and by Ctrl+E: a save dialog for PDF files, ".pdf" added to a name
    // typed without it, and the text as a searchable PDF laid out as the printout.
    void exportsPdf_data() {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("button") << false;
        QTest::newRow("Ctrl+E") << true;
    }
    void exportsPdf() {
        QFETCH(bool, byKey);
        QVERIFY(dir_.isValid());
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        const QDir folder(dir_.filePath(QString::fromLatin1(QTest::currentDataTag())));
        QVERIFY(folder.mkpath(QStringLiteral(".")));
        ui::SummariesWindow window;
        FillSummaries(window);
        window.AppendSummaryLine(QString(30, u'x') + QStringLiteral(" lunga ").repeated(30));
        QCOMPARE(window.toolbar.pdf->text(), QStringLiteral("PDF"));
        QCOMPARE(window.toolbar.pdf->toolTip(), QStringLiteral("PDF (Ctrl+E)"));
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        BoxCatcher catcher;
        bool asked = false;
        summaries_test::WhenModalOpens<QFileDialog>(&window, [&](QFileDialog* dialog) {
            QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
            QCOMPARE(dialog->nameFilters(), QStringList{QStringLiteral("PDF (*.pdf)")});
            QCOMPARE(dialog->defaultSuffix(), QStringLiteral("pdf"));
            QVERIFY(!dialog->testOption(QFileDialog::DontConfirmOverwrite));
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            QCOMPARE(name->text(), QStringLiteral("Calcoli"));
            asked = true;
            dialog->selectFile(folder.filePath(QStringLiteral("deposito")));
            static_cast<QDialog*>(dialog)->accept();  // QFileDialog hides its override
        });
        if (byKey)
            QTest::keyClick(window.summaryEdit, Qt::Key_E, Qt::ControlModifier);
        else
            window.toolbar.pdf->click();
        const QString path = folder.filePath(QStringLiteral("deposito.pdf"));
        QTRY_VERIFY_WITH_TIMEOUT(asked && QFileInfo(path).size() > 0, 30000);
        QVERIFY(catcher.boxes.isEmpty());
        // Nothing else in the folder: no name without the extension, nothing left aside.
        QCOMPARE(folder.entryList(QDir::Files), QStringList{QStringLiteral("deposito.pdf")});
        QCOMPARE(window.pdfDialog.fileName, path);

        // Searchable: every numbered line read back whole, in order, over the pages.
        CheckPrintedLines(path);
        if (QTest::currentTestFailed()) return;
        // 63 lines of 10 pt fit the 25.7 cm inside the margins of A4: the 151 lines and the
        // wrapped one take three pages.
        QCOMPARE(PdfPages(path), 3);
        const QString info = Run(QStringLiteral("pdfinfo"), {path}).value_or(QString());
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:.*\\(A4\\)"))),
                 qPrintable(info));
        // The title a PDF reader shows is the file's name, not the log's first line cut short.
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("^Title:\\s+deposito$"),
                                                  QRegularExpression::MultilineOption)),
                 qPrintable(info));
        CheckMarginsAndFooters(path, QRectF(0, 0, 595.28, 841.89));
        if (QTest::currentTestFailed()) return;

        // Laid out as the printout: the same lines on the same pages as printed on A4.
        const QString printed = folder.filePath(QStringLiteral("stampa.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printed);
        printer.setPageSize(QPageSize(QPageSize::A4));
        window.PrintTo(printer);
        QCOMPARE(LineNumbersByPage(path), LineNumbersByPage(printed));
    }

    // A PDF that cannot be written is an error, and no file is left under its name.
    void pdfWriteFailures_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing folder") << "manca/deposito.pdf";
        QTest::newRow("name of a folder") << "cartella.pdf";
        QTest::newRow("read-only folder") << "sola lettura/deposito.pdf";
        // No user, root included, creates a file there; its top holds only folders, so a file
        // dialog that opens there later reads no file's content (/proc would: it has endless
        // ones, and the dialog would wait on them).
        QTest::newRow("read-only file system") << "/sys/deposito.pdf";
    }
    void pdfWriteFailures() {
        QFETCH(QString, name);
        QVERIFY(dir_.isValid());
        const QDir folder(dir_.path());
        QVERIFY(folder.mkpath(QStringLiteral("cartella.pdf")));
        QVERIFY(folder.mkpath(QStringLiteral("sola lettura")));
        QVERIFY(QFile::setPermissions(folder.filePath(QStringLiteral("sola lettura")),
                                      QFile::ReadOwner | QFile::ExeOwner));
        if (name.startsWith(QStringLiteral("sola")) && geteuid() == 0)
            QSKIP("root writes into a read-only folder all the same");
        const QString path = folder.filePath(name);
        ui::SummariesWindow window;
        window.AppendSummaryLine(QStringLiteral("testo"));
        QCOMPARE(ErrorOf<ui::FileError>([&] { window.ExportPdfTo(path); }),
                 QStringLiteral("Impossibile scrivere il file PDF ") + path);
        QVERIFY(!QFileInfo(path).isFile());
        QCOMPARE(window.summaryEdit->toPlainText(), QStringLiteral("testo\n"));
    }

    // A PDF that fails on the way leaves the file of that name as it was: here no scratch
    // folder can be made for it.
    void failedPdfKeepsTheOldFile() {
        QVERIFY(dir_.isValid());
        const QString path = dir_.filePath(QStringLiteral("vecchio.pdf"));
        {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("vecchio");
        }
        const QByteArray tmp = qgetenv("TMPDIR");
        const auto restore = qScopeGuard([&] {
            if (tmp.isNull())
                qunsetenv("TMPDIR");
            else
                qputenv("TMPDIR", tmp);
        });
        // A file where the folder for temporary files should be: no folder can be made in it.
        // (A missing folder would not do: Qt then falls back on another.)
        qputenv("TMPDIR", QFile::encodeName(path));
        ui::SummariesWindow window;
        window.AppendSummaryLine(QStringLiteral("nuovo"));
        QCOMPARE(ErrorOf<ui::FileError>([&] { window.ExportPdfTo(path); }),
                 QStringLiteral("Impossibile scrivere il file PDF ") + path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("vecchio"));
    }

    // Through the window, the failure reaches the error display; nothing tells of a success.
    void pdfWriteFailureShown() {
        ui::SummariesWindow window;
        window.AppendSummaryLine(QStringLiteral("testo"));
        const QString path = QStringLiteral("/sys/deposito.pdf");
        BoxCatcher catcher;
        summaries_test::WhenModalOpens<QFileDialog>(&window, [&](QFileDialog* dialog) {
            dialog->selectFile(path);
            static_cast<QDialog*>(dialog)->accept();  // QFileDialog hides its override
        });
        window.toolbar.pdf->click();
        QTRY_COMPARE_WITH_TIMEOUT(catcher.boxes.size(), 1, 20000);
        QCOMPARE(catcher.boxes.front().icon, QMessageBox::Critical);
        QCOMPARE(catcher.boxes.front().text,
                 QStringLiteral("Impossibile scrivere il file PDF ") + path + QStringLiteral("."));
        QTest::qWait(50);
        QCOMPARE(catcher.boxes.size(), 1);
    }

    // A PDF over an existing file: Qt's question first; "No" keeps the file, "Sì" replaces it.
    void pdfOverAnExistingFileAsks() {
        QVERIFY(dir_.isValid());
        const QString path = dir_.filePath(QStringLiteral("esistente.pdf"));
        {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write(QByteArray(100000, 'v'));
        }
        ui::SummariesWindow window;
        window.AppendSummaryLine(QStringLiteral("nuovo"));
        for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
            QString question;
            summaries_test::WhenModalOpens<QFileDialog>(&window, [&](QFileDialog* dialog) {
                summaries_test::WhenModalOpens<QMessageBox>(dialog, [&](QMessageBox* box) {
                    question = box->text();
                    box->button(answer)->click();
                });
                dialog->selectFile(path);
                // QFileDialog's own accept(), where it asks: the slot, through the meta-object.
                QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
            });
            window.ExportPdf();
            QVERIFY2(question.contains(QStringLiteral("esistente.pdf")) &&
                         question.contains(QStringLiteral("esiste")),
                     qPrintable(question));
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            if (answer == QMessageBox::No) {
                QCOMPARE(bytes, QByteArray(100000, 'v'));
            } else {
                QVERIFY(bytes.startsWith("%PDF-"));
                QVERIFY(bytes.trimmed().endsWith("%%EOF"));
            }
        }
    }

    // The print dialog offers printing into a PDF file, which comes out as the printout.
    void printDialogPrintsToAPdfFile() {
        QVERIFY(dir_.isValid());
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        ui::SummariesWindow window;
        FillSummaries(window);
        // The dialog opens only where a default printer is; this test needs none.
        window.printDialog.hasDefaultPrinter = [] { return true; };
        const QString path = dir_.filePath(QStringLiteral("su file.pdf"));
        bool chosen = false;
        summaries_test::WhenModalOpens<QPrintDialog>(&window, [&](QPrintDialog* dialog) {
            QVERIFY(dialog->testOption(QAbstractPrintDialog::PrintToFile));
            auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
            QVERIFY(printers);
            // "Stampa su file (PDF)", not a queue that is named PDF (the test printer is).
            int toFile = -1;
            for (int i = 0; i < printers->count(); ++i) {
                const QString entry = printers->itemText(i);
                if (entry.contains(QStringLiteral("PDF")) &&
                    entry.contains(QStringLiteral("file"), Qt::CaseInsensitive))
                    toFile = i;
            }
            QVERIFY2(toFile >= 0, qPrintable(printers->currentText()));
            printers->setCurrentIndex(toFile);
            auto* fileName = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
            QVERIFY(fileName && fileName->isEnabled());
            fileName->setText(path);
            chosen = true;
            QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
        });
        window.Print();
        QVERIFY(chosen);
        CheckPrintedLines(path);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(PdfPages(path), 3);
    }

    // A real job through the print dialog onto the default printer; CI runs it against the
    // cups-pdf queue of scripts/start-cups-pdf.sh.
    void printsOnTheDefaultPrinter() {
        QVERIFY(dir_.isValid());
        const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
        if (defaultPrinter.isNull()) {
            if (qEnvironmentVariable("CALCOLINA_REQUIRE_PRINTER") == QLatin1String("1"))
                QFAIL("no default printer: run scripts/start-cups-pdf.sh");
            QSKIP("no default printer (scripts/start-cups-pdf.sh sets one up)");
        }
        const QString printerName = defaultPrinter.printerName();
        // Never waste paper: only a queue that prints into PDF files is used.
        const QString device =
            Run(QStringLiteral("lpstat"), {QStringLiteral("-v"), printerName}).value_or(QString());
        if (!device.contains(QStringLiteral("cups-pdf:"))) {
            if (qEnvironmentVariable("CALCOLINA_REQUIRE_PRINTER") == QLatin1String("1"))
                QFAIL(qPrintable(QStringLiteral("the default printer is no cups-pdf queue: ") +
                                 device));
            QSKIP("the default printer is no cups-pdf queue");
        }
        const QDir output(CupsPdfOutputFolder());
        const std::optional<int> jobBefore = NewestJob(printerName, dir_);
        const QDateTime started = QDateTime::currentDateTime().addSecs(-1);

        ui::SummariesWindow window;
        FillSummaries(window);
        bool confirmed = false;
        summaries_test::WhenModalOpens<QPrintDialog>(&window, [&](QPrintDialog* dialog) {
            QVERIFY(dialog->testOption(QAbstractPrintDialog::PrintToFile));
            QVERIFY(!dialog->testOption(QAbstractPrintDialog::PrintSelection));
            QVERIFY(!dialog->testOption(QAbstractPrintDialog::PrintPageRange));
            QVERIFY(!dialog->testOption(QAbstractPrintDialog::PrintCurrentPage));
            QCOMPARE(dialog->printer()->printerName(), printerName);
            confirmed = true;
            dialog->accept();
        });
        window.Print();
        QVERIFY(confirmed);

        // cups-pdf writes the file once the job has gone through Ghostscript.
        QString pdf;
        QDeadlineTimer deadline(60000);
        while (pdf.isEmpty() && !deadline.hasExpired()) {
            QTest::qWait(250);
            const QFileInfoList files =
                output.entryInfoList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time);
            for (const QFileInfo& file : files) {
                if (file.lastModified() >= started && PdfPages(file.filePath()) > 0) {
                    pdf = file.filePath();
                    break;
                }
            }
        }
        QVERIFY2(!pdf.isEmpty(),
                 qPrintable(QStringLiteral("no PDF in %1 within 60 s").arg(output.path())));
        QTRY_VERIFY_WITH_TIMEOUT(PdfPages(pdf) >= 2, 10000);

        CheckPrintedLines(pdf);
        if (QTest::currentTestFailed()) return;
        // 2 cm inside what the printer can print, which the printer tells.
        QPrinter probe(defaultPrinter, QPrinter::HighResolution);
        QPageLayout layout = probe.pageLayout();
        layout.setUnits(QPageLayout::Point);
        CheckMarginsAndFooters(pdf, layout.fullRect().marginsRemoved(layout.minimumMargins()));
        if (QTest::currentTestFailed()) return;
        QCOMPARE(LettersAndDigits(QFileInfo(pdf).completeBaseName()),
                 LettersAndDigits(ExpectedJobName()));
        // The job as the spooler lists it (skipped where ipptool is missing).
        if (jobBefore) {
            const std::optional<int> job = NewestJob(printerName, dir_);
            QVERIFY(job && *job > *jobBefore);
            QCOMPARE(JobName(printerName, dir_, *job), ExpectedJobName());
        }
    }
};

CALCOLINA_TEST_MAIN(TestPrinting)
#include "test_printing.moc"
