#pragma once
// Printing of the summaries text: the whole text at true size within margins of 2 cm inside
// the printable area of each page, page after page, each page numbered at its foot.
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

// Prints the whole document on `printer` as one job named by SummaryJobName, laid out within
// margins of kPrintMarginMillimetres inside the printable area, with PageFooter at the foot of
// each page; what a view of the text shows (width, scroll position, selection) plays no part.
// Throws ui::PrinterError when the printer cannot start the job or the job fails.
void PrintSummaries(const QTextDocument& document, QPrinter& printer);

}  // namespace ui
