#pragma once
// The canonical form of a Document: what survives a trip through RTF.
#include <cstddef>
#include <string>
#include <string_view>

#include "rtf/rich_text.h"

namespace rtf {

// The font of runs that name none: Liberation Mono, the summaries window's font, metric twin of
// Courier New, the face the summaries were designed in. Files name it by that face, which every
// word processor knows as fixed-pitch: the writer writes kDocumentDefaultFamily and the reader
// (through NormalizeFamily) maps it back.
inline constexpr std::string_view kDefaultFamily = "Liberation Mono";
inline constexpr std::string_view kDocumentDefaultFamily = "Courier New";
// 1638 points, the largest size word processors accept.
inline constexpr int kMaxHalfPoints = 3276;
// Font names are short (Windows allows 31 characters); the cap keeps a hostile font table
// from being copied into every run.
inline constexpr std::size_t kMaxFamilyBytes = 96;

// Returns the canonical form of a family name: control characters dropped, spaces trimmed,
// cut to kMaxFamilyBytes on a character boundary, kDefaultFamily when nothing is left or when
// it is kDocumentDefaultFamily.
std::string NormalizeFamily(std::string_view family);

// Returns the canonical form of a document:
// - text: malformed UTF-8 becomes U+FFFD, control characters other than tab are dropped;
// - format: family as NormalizeFamily, halfPoints clamped to [0, kMaxHalfPoints], colour
//   cut to 24 bits;
// - runs: empty runs dropped, adjacent runs with equal formats merged;
// - at least one paragraph.
// ReadRtf returns canonical documents, and ReadRtf(WriteRtf(d)) == Normalize(d).
Document Normalize(const Document& document);

}  // namespace rtf
