#include "files/movements_csv.h"

#include <csv.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace files {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kFieldCount = 4;

// Well-formed UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool IsUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        std::uint32_t code = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1Fu;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0Fu;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07u;
        } else {
            return false;
        }
        if (text.size() - i < length) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0u) != 0x80u) return false;
            code = (code << 6) | (next & 0x3Fu);
        }
        if ((length == 3 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) ||
            (length == 4 && (code < 0x10000 || code > 0x10FFFF))) {
            return false;
        }
        i += length;
    }
    return true;
}

// Tabs and line breaks may stand in a description; other control characters mean the file is
// not text.
bool HasControlCharacters(std::string_view text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\t' && c != '\n' && c != '\r') || byte == 0x7F) return true;
    }
    return false;
}

std::string RowText(std::size_t row) {
    return "Riga " + std::to_string(row) + ": ";
}

// What the parser's callbacks build; they run inside the C library, so they never throw but
// keep the first error for the caller.
struct ReadState {
    std::vector<core::calculators::MovementRow> rows;
    std::vector<std::string> fields;
    // The row being read as a spreadsheet numbers it: the header is 1, a blank line is a row, a
    // quoted line break is not.
    std::size_t row = 1;
    bool headerRead = false;
    int lastTerminator = 0;  // what ended the last row, to take CRLF as one line break
    std::optional<std::string> error;

    void Fail(std::string message) {
        if (!error) error = RowText(row) + std::move(message);
    }

    void Field(std::string_view text) {
        if (error) return;
        if (!IsUtf8(text)) {
            Fail("il testo non è in UTF-8");
        } else if (HasControlCharacters(text)) {
            Fail("il file non è una tabella di testo");
        } else {
            fields.emplace_back(text);
        }
    }

    void EndOfRow(int terminator) {
        if (error) return;
        if (fields.empty()) {
            // A line break with nothing before it: the LF of a CRLF, or a blank line.
            const bool crlf = terminator == CSV_LF && lastTerminator == CSV_CR;
            lastTerminator = crlf ? 0 : terminator;
            if (!crlf) ++row;
            return;
        }
        lastTerminator = terminator;
        if (!headerRead) {
            headerRead = true;
            if (fields.size() != kFieldCount || fields[0] != "Data" || fields[1] != "Descrizione" ||
                fields[2] != "Importo" || fields[3] != "Tipo") {
                Fail("l'intestazione deve essere " + std::string(kMovementsHeader));
                return;
            }
        } else {
            AddRow();
        }
        fields.clear();
        ++row;
    }

    void AddRow() {
        if (fields.size() != kFieldCount) {
            Fail("la riga ha " + std::to_string(fields.size()) +
                 (fields.size() == 1 ? " campo" : " campi") +
                 ", ne servono 4 (Data;Descrizione;Importo;Tipo)");
            return;
        }
        if (fields[0].empty() && fields[1].empty() && fields[2].empty() && fields[3].empty())
            return;
        const std::optional<core::calculators::MovementKind> kind =
            core::calculators::MovementKindFromName(fields[3]);
        if (!kind) {
            Fail("il tipo '" + fields[3] + "' non è Credito, Pagamento né Domanda giudiziale");
            return;
        }
        rows.push_back({std::move(fields[0]), std::move(fields[1]), std::move(fields[2]), *kind});
    }
};

extern "C" void OnField(void* data, std::size_t size, void* state) {
    static_cast<ReadState*>(state)->Field(std::string_view(static_cast<const char*>(data), size));
}

extern "C" void OnRowEnd(int terminator, void* state) {
    static_cast<ReadState*>(state)->EndOfRow(terminator);
}

// Spaces belong to the field: a description keeps them.
extern "C" int NoSpaces(unsigned char /*c*/) {
    return 0;
}

// The parser, freed however reading ends.
class Parser {
  public:
    Parser() {
        if (csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI | CSV_REPALL_NL) != 0) {
            throw MovementsFileError("Memoria insufficiente per leggere il file");
        }
        csv_set_delim(&parser_, ';');
        csv_set_space_func(&parser_, NoSpaces);
    }
    ~Parser() { csv_free(&parser_); }
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;

    csv_parser* Get() { return &parser_; }

  private:
    csv_parser parser_{};
};

// A quoting error in strict mode, or memory running out for a field.
std::string ParserErrorText(csv_parser* parser) {
    return csv_error(parser) == CSV_EPARSE ? "virgolette non chiuse o fuori posto"
                                           : "il file non si legge (memoria insufficiente)";
}

// RFC 4180: a field is quoted when it holds the separator, a quote or a line break; also when it
// begins or ends with a space, which some programs would trim.
bool NeedsQuotes(std::string_view field) {
    if (field.empty()) return false;
    if (field.front() == ' ' || field.back() == ' ') return true;
    return field.find_first_of(";\"\r\n") != std::string_view::npos;
}

void AppendField(std::string& out, std::string_view field) {
    if (!NeedsQuotes(field)) {
        out += field;
        return;
    }
    const std::size_t size = csv_write2(nullptr, 0, field.data(), field.size(), '"');
    const std::size_t at = out.size();
    out.resize(at + size);
    csv_write2(out.data() + at, size, field.data(), field.size(), '"');
}

}  // namespace

std::vector<core::calculators::MovementRow> ReadMovementsCsv(std::string_view bytes) {
    if (bytes.size() > kMaxMovementsFileSize) {
        throw MovementsFileError("Il file supera i 16 MB: non è una tabella di movimenti");
    }
    if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        bytes.remove_prefix(kByteOrderMark.size());
    }
    if (bytes.empty())
        throw MovementsFileError("Il file è vuoto: manca l'intestazione " +
                                 std::string(kMovementsHeader));

    Parser parser;
    ReadState state;
    const std::size_t parsed =
        csv_parse(parser.Get(), bytes.data(), bytes.size(), OnField, OnRowEnd, &state);
    if (parsed != bytes.size()) state.Fail(ParserErrorText(parser.Get()));
    if (!state.error && csv_fini(parser.Get(), OnField, OnRowEnd, &state) != 0) {
        state.Fail(ParserErrorText(parser.Get()));
    }
    if (state.error) throw MovementsFileError(*state.error);
    if (!state.headerRead) {
        throw MovementsFileError("Il file è vuoto: manca l'intestazione " +
                                 std::string(kMovementsHeader));
    }
    return std::move(state.rows);
}

std::string WriteMovementsCsv(const std::vector<core::calculators::MovementRow>& rows) {
    std::string out(kByteOrderMark);
    out += kMovementsHeader;
    out += "\r\n";
    for (const core::calculators::MovementRow& row : rows) {
        AppendField(out, row.date);
        out += ';';
        AppendField(out, row.description);
        out += ';';
        AppendField(out, row.amount);
        out += ';';
        AppendField(out, core::calculators::MovementKindName(row.kind));
        out += "\r\n";
    }
    return out;
}

}  // namespace files
