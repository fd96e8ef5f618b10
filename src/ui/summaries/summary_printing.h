#pragma once
// Printing of the summaries text: the whole text at true size within margins of 2 cm inside
// the printable area of each page, page after page, each page numbered at its foot; on a
// printer, or into a PDF file laid out the same way.
#include <QString>

class QPrinter;
class QTextDocument;

namespace ui {

inline constexpr int kJobNameLength = 31;
// Margin on every side, inside what the printer can print, in millimetres.
inline constexpr double kPrintMarginMillimetres = 20.0;

// The name of the print job: the first 31 characters of the text from its first character
// that is no blank or line break, each line break counting as the two characters CR LF, with
// the blanks at its end taken off. Print spoolers reject control characters in job names, so
// each of those two characters (and any other control character) is given as a space.
QString SummaryJobName(const QTextDocument& document);

// The foot of page `page` (from 1) of `pages`: "Pagina n di m".
QString PageFooter(int page, int pages);

// Prints the whole document on `printer` as one job named `jobName` (a PDF's title), laid out
// within margins of kPrintMarginMillimetres inside the printable area, with PageFooter at the
// foot of each page; what a view of the text shows (width, scroll position, selection) plays no
// part. Throws ui::PrinterError when the printer cannot start the job or the job fails.
void PrintSummaries(const QTextDocument& document, QPrinter& printer, const QString& jobName);

// Writes the whole document as a PDF file on A4 paper, laid out as PrintSummaries lays it out,
// its text searchable, its title the file's name without the extension. The file is written aside
// and put in place whole, as a saved summary is, so a failed export leaves an older file of that
// name as it was. Throws ui::FileError "Impossibile scrivere il file PDF <path>" when the file
// cannot be written.
void WriteSummariesPdf(const QTextDocument& document, const QString& path);

}  // namespace ui
