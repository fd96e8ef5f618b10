/*
 * Checks the movements table's CSV form against exact bytes: the writer's output, a round trip
 * through writer and reader, the reader's tolerance for what spreadsheets write, and the message
 * each refused input gets. Written files start with the byte order mark and a fixed header,
 * separate fields with semicolons and end lines with CRLF. The reader returns rows whose cells are
 * the texts as written. It reports a bad file by throwing MovementsFileError with a numbered row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/calculators/debt_statement.h"
#include "files/movements_csv.h"

using core::calculators::MovementKind;
using core::calculators::MovementRow;
using files::ReadMovementsCsv;
using files::WriteMovementsCsv;

namespace {

using namespace std::string_literals;

const std::string kBom = "\xEF\xBB\xBF";
const std::string kHeader = "Data;Descrizione;Importo;Tipo\r\n";

TEST(MovementsCsv, WritesBomHeaderSemicolonsCrlfAndQuotesOnlyWhereNeeded) {
    const std::vector<MovementRow> rows = {
        {"15/01/2024", "Fattura n. 1", "10.000,00", MovementKind::kCredit},
        {"30/06/2024", "Acconto; \"bonifico\"", "3.000,00", MovementKind::kPayment},
        {"10/09/2024", "", "", MovementKind::kClaim},
    };
    // Only the second description is quoted, because it holds a semicolon and quotes, with each
    // inner quote doubled. Empty cells are written as nothing between separators, and each kind as
    // its Italian word.
    EXPECT_EQ(WriteMovementsCsv(rows), kBom + kHeader +
                                           "15/01/2024;Fattura n. 1;10.000,00;Credito\r\n"
                                           "30/06/2024;\"Acconto; \"\"bonifico\"\"\";3.000,00;"
                                           "Pagamento\r\n"
                                           "10/09/2024;;;Domanda giudiziale\r\n");
    // With no rows the file is still the byte order mark and the header.
    EXPECT_EQ(WriteMovementsCsv({}), kBom + kHeader);
}

TEST(MovementsCsv, RoundTripKeepsEveryCellAsWritten) {
    // These are cells the reader must keep untouched: line breaks of both kinds inside a field,
    // spaces at both ends, non-ASCII letters, a lone quote, a lone separator, and a date and an
    // amount that are not valid, since cells stay text.
    const std::vector<MovementRow> rows = {
        {"15/01/2024", "Fattura \"urgente\"; seconda rata", "10.000,00", MovementKind::kCredit},
        {"31/02/2025", "Più righe:\r\nprima\nseconda", "1,2x", MovementKind::kPayment},
        {"  /  /    ", "  spazi ai lati  ", " 12,5 ", MovementKind::kCredit},
        {"10/09/2024", "Città, perché €", "", MovementKind::kClaim},
        {"", "\"", ";", MovementKind::kPayment},
    };
    EXPECT_EQ(ReadMovementsCsv(WriteMovementsCsv(rows)), rows);
}

TEST(MovementsCsv, ReadsWhatSpreadsheetsWrite) {
    // Without the byte order mark, with LF only, every field quoted, no final line break, and
    // a row of empty fields that a spreadsheet leaves after the table.
    const std::string bytes =
        "Data;Descrizione;Importo;Tipo\n"
        "\"15/01/2024\";\"Fattura\";\"10.000,00\";\"Credito\"\n"
        ";;;\n"
        "\n"
        "01/02/2024;;100;Pagamento";
    // The row of empty fields and the blank line yield no rows, quoted fields lose their quotes,
    // and the missing final line break is accepted.
    const std::vector<MovementRow> expected = {
        {"15/01/2024", "Fattura", "10.000,00", MovementKind::kCredit},
        {"01/02/2024", "", "100", MovementKind::kPayment},
    };
    EXPECT_EQ(ReadMovementsCsv(bytes), expected);
}

TEST(MovementsCsv, RefusesFilesThatAreNotAMovementsTable) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* message;
    };
    // Rows are numbered by record, with the header as 1 and blank lines counted. A quoted field
    // spanning two lines is one record, so the row after it is 3, while a blank line after a row
    // pushes the next row to 4. Kinds must match in exact case. The size limit has to be checked
    // first, since the oversize text would otherwise fail as a one-field row.
    const Case cases[] = {
        {"empty", "", "Il file è vuoto: manca l'intestazione Data;Descrizione;Importo;Tipo"},
        {"only the byte order mark", kBom,
         "Il file è vuoto: manca l'intestazione Data;Descrizione;Importo;Tipo"},
        {"wrong header", kBom + "Data;Descrizione;Importo\r\n",
         "Riga 1: l'intestazione deve essere Data;Descrizione;Importo;Tipo"},
        {"comma separated", "Data,Descrizione,Importo,Tipo\r\n",
         "Riga 1: l'intestazione deve essere Data;Descrizione;Importo;Tipo"},
        {"too few fields", kHeader + "01/01/2024;a;1;Credito\r\n02/01/2024;b;2\r\n",
         "Riga 3: la riga ha 3 campi, ne servono 4 (Data;Descrizione;Importo;Tipo)"},
        {"too many fields", kHeader + "01/01/2024;a;1;Credito;x\r\n",
         "Riga 2: la riga ha 5 campi, ne servono 4 (Data;Descrizione;Importo;Tipo)"},
        {"one field after a blank row", kHeader + "01/01/2024;a;1;Credito\r\n\r\nciao\r\n",
         "Riga 4: la riga ha 1 campo, ne servono 4 (Data;Descrizione;Importo;Tipo)"},
        {"after a description of two lines",
         kHeader + "01/01/2024;\"due\r\nrighe\";1;Credito\r\n01/01/2024;a;1;X\n",
         "Riga 3: il tipo 'X' non è Credito, Pagamento né Domanda giudiziale"},
        {"after lines ended by LF only", "Data;Descrizione;Importo;Tipo\n\n01/01/2024;a;1;X\n",
         "Riga 3: il tipo 'X' non è Credito, Pagamento né Domanda giudiziale"},
        {"unknown kind", kHeader + "01/01/2024;a;1;Credito\r\n01/01/2024;a;1;Rimborso\r\n",
         "Riga 3: il tipo 'Rimborso' non è Credito, Pagamento né Domanda giudiziale"},
        {"kind in other case", kHeader + "01/01/2024;a;1;credito\r\n",
         "Riga 2: il tipo 'credito' non è Credito, Pagamento né Domanda giudiziale"},
        {"not UTF-8", kHeader + "01/01/2024;Citt\xE0;1;Credito\r\n",
         "Riga 2: il testo non è in UTF-8"},
        {"overlong UTF-8", kHeader + "01/01/2024;\xC0\xAF;1;Credito\r\n",
         "Riga 2: il testo non è in UTF-8"},
        {"an image", "\x89PNG\r\n\x1A\n\0\0\0\rIHDR"s, "Riga 1: il testo non è in UTF-8"},
        {"a program",
         "\x7F"
         "ELF\x02\x01\x01\0\0\0"s,
         "Riga 1: il file non è una tabella di testo"},
        {"NUL in a description", kHeader + "01/01/2024;a\0b;1;Credito\r\n"s,
         "Riga 2: il file non è una tabella di testo"},
        {"quote never closed", kHeader + "01/01/2024;\"aperta;1;Credito\r\n",
         "Riga 2: virgolette non chiuse o fuori posto"},
        {"quote inside a field", kHeader + "01/01/2024;a\"b;1;Credito\r\n",
         "Riga 2: virgolette non chiuse o fuori posto"},
        {"too large", kHeader + std::string(files::kMaxMovementsFileSize, 'x'),
         "Il file supera i 16 MB: non è una tabella di movimenti"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An exception of any type other than MovementsFileError escapes this catch, and gtest
        // reports the test as failed.
        try {
            ReadMovementsCsv(c.bytes);
            // Reached only when reading did not throw.
            ADD_FAILURE() << "read";
        } catch (const files::MovementsFileError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

}  // namespace
