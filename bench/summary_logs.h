#pragma once
// Summaries logs as years of office work leave them: fee notes (thirteen lines each) and
// legal interest summaries written by the calculators themselves, with now and then a line
// the user set in bold or in colour.
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "core/calculators/fee_note.h"
#include "core/calculators/legal_interest.h"
#include "core/calendar/dates.h"
#include "core/numbers/amount.h"
#include "rtf/rich_text.h"

namespace bench_logs {

// The lines of the i-th calculation: two fee notes for each interest summary.
inline std::vector<std::string> CalculationLines(int i) {
    const core::numbers::Amount fees{(100 + (i * 7919) % 90000) * 10000LL};
    if (i % 3 != 2) {
        core::calculators::FeeNoteInput input;
        input.fees = fees;
        input.exemptExpenses = core::numbers::Amount{(i % 7) * 125000LL};
        input.taxableExpenses = core::numbers::Amount{(i % 5) * 310000LL};
        input.withholdingTax = i % 2 == 0;
        return core::calculators::FeeNoteLines(core::calculators::ComputeFeeNote(input));
    }
    // The texts as typed into the "Interessi" fields.
    const core::calendar::DayNumber start =
        core::calendar::ToDayNumber({2001 + i % 20, 1 + i % 12, 1 + i % 28});
    const auto date = [](core::calendar::DayNumber day) {
        const core::calendar::Ymd ymd = core::calendar::FromDayNumber(day);
        return QStringLiteral("%1/%2/%3")
            .arg(ymd.day, 2, 10, QChar(u'0'))
            .arg(ymd.month, 2, 10, QChar(u'0'))
            .arg(ymd.year)
            .toStdString();
    };
    const std::string capital = core::numbers::FormatNumber(fees.count * core::numbers::kM, 10, 2);
    const std::string from = date(start);
    const std::string to = date(start + 200 + i % 3000);
    const core::calculators::InterestFields fields{capital, from, to};
    return core::calculators::ComputeInterestTotal(fields,
                                                   core::calculators::ComputeInterest(fields, 2025))
        .summaryLines;
}

// The log's lines up to about `bytes` characters.
inline QStringList LogLines(std::size_t bytes) {
    QStringList lines;
    std::size_t size = 0;
    for (int i = 0; size < bytes; ++i)
        for (const std::string& line : CalculationLines(i)) {
            lines << QString::fromStdString(line);
            size += line.size() + 2;
        }
    return lines;
}

// The same log as the rich-text model holds it, in the summaries' default font; one
// calculation in fifty has its title line in bold red, as a user marks a case.
inline rtf::Document LogDocument(std::size_t bytes) {
    rtf::Document document;
    document.paragraphs.clear();
    rtf::CharFormat plain;
    plain.family = "Liberation Mono";
    plain.halfPoints = 20;
    rtf::CharFormat marked = plain;
    marked.bold = true;
    marked.color = 0xC00000u;
    std::size_t size = 0;
    for (int i = 0; size < bytes; ++i) {
        std::vector<std::string> lines = CalculationLines(i);
        for (std::size_t n = 0; n < lines.size(); ++n) {
            size += lines[n].size() + 2;
            rtf::Paragraph paragraph;
            // The first line of a calculation is empty; the second names it.
            if (!lines[n].empty())
                paragraph.runs.push_back(
                    {std::move(lines[n]), n == 1 && i % 50 == 0 ? marked : plain});
            document.paragraphs.push_back(std::move(paragraph));
        }
    }
    return document;
}

}  // namespace bench_logs
