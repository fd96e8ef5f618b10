#pragma once
#include <optional>
#include <string_view>

#include "rtf/rich_text.h"

namespace rtf {

// Reads an RTF document from any bytes. Returns nothing when the bytes are not RTF
// (they do not start with "{\rtf"); never throws for malformed content.
std::optional<Document> ReadRtf(std::string_view bytes);

}  // namespace rtf
