#pragma once
// The movements table of the debt statement as a CSV file that LibreOffice Calc and Excel open
// as they are: UTF-8 with a byte order mark, ";" between fields, CRLF after each row, a header
// row "Data;Descrizione;Importo;Tipo", fields quoted as RFC 4180 asks.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/calculators/debt_statement.h"

namespace files {

// A file that is not a movements table; the message is in Italian, shown as it stands, and names
// the row (the header is row 1, as a spreadsheet numbers it) where there is one.
class MovementsFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Larger files are refused before they are read.
inline constexpr std::size_t kMaxMovementsFileSize = std::size_t{16} << 20;

inline constexpr std::string_view kMovementsHeader = "Data;Descrizione;Importo;Tipo";

// The file's bytes. Each row comes with its cells as written: a date or an amount that does not
// read is the computation's to report. The byte order mark is optional; rows of four empty
// fields are skipped. Throws MovementsFileError for a file past kMaxMovementsFileSize, text
// that is not UTF-8 or holds control characters, a broken quoting, another header, a row with
// another number of fields, a "Tipo" other than "Credito", "Pagamento", "Domanda giudiziale".
std::vector<core::calculators::MovementRow> ReadMovementsCsv(std::string_view bytes);

// The bytes of the file for rows, header and byte order mark included.
std::string WriteMovementsCsv(const std::vector<core::calculators::MovementRow>& rows);

}  // namespace files
