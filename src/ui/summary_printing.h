#pragma once
// Printing of the summaries text: the whole text at true size on the printable area of each
// page, page after page.
#include <QString>

class QPrinter;
class QTextDocument;

namespace ui {

inline constexpr int kJobNameLength = 31;

// The name of the print job: the first 31 characters of the text, each line break counting
// as the two characters CR LF. Print spoolers reject control characters in job names, so
// each of those two characters (and any other control character) is given as a space.
QString SummaryJobName(const QTextDocument& document);

// Prints the whole document on `printer` as one job named by SummaryJobName. The layout
// fills the printer's printable area with no margin of its own; what a view of the text
// shows (width, scroll position, selection) plays no part.
// Throws ui::PrinterError when the printer cannot start the job or the job fails.
void PrintSummaries(const QTextDocument& document, QPrinter& printer);

}  // namespace ui
