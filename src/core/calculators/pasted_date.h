#pragma once
// Dates pasted into a date field come from mail, documents and web pages in a few common shapes.
#include <optional>
#include <string>
#include <string_view>

namespace core::calculators {

// The field's "dd/mm/yyyy" text for a pasted date, already trimmed of its blanks, in one of the
// shapes "d/m/yyyy" (blanks or underscores around the day and the month, as the field's own text
// shows them), "d.m.yyyy" or "yyyy-m-d"; empty for any other text or for a day that is no
// calendar day.
std::optional<std::string> PastedDateText(std::string_view trimmed);

}  // namespace core::calculators
