#pragma once
#include <string>

#include "rtf/rich_text.h"

namespace rtf {

// Writes a well-formed 7-bit ASCII RTF document.
std::string WriteRtf(const Document& document);

}  // namespace rtf
