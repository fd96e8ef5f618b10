#pragma once
// Errors of the program's surroundings rather than of a calculation: the summaries text and
// file, the printer and the date field. The application's error display shows them as it shows the
// calculators' core::CalcError, by their message.
#include <stdexcept>

namespace ui {

// The summaries text did not take a line whole.
class SummaryLineError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Reading or writing a summaries file failed; the message names the file where it helps.
class FileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// No printer to print on, or the printer refused the job.
class PrinterError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A date field left with a year it cannot take.
class DateFieldError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace ui
