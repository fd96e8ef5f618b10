// Reads any bytes as RTF. Properties: the reader never crashes or hangs; what it returns is
// canonical; writing it gives 7-bit ASCII that reads back to the same document.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "rtf/normalize.h"
#include "rtf/rtf_reader.h"
#include "rtf/rtf_writer.h"

namespace {

void CheckRoundTrip(std::string_view bytes) {
    const std::optional<rtf::Document> document = rtf::ReadRtf(bytes);
    if (!document) return;
    if (rtf::Normalize(*document) != *document) std::abort();
    const std::string written = rtf::WriteRtf(*document);
    for (const char c : written) {
        if (static_cast<unsigned char>(c) >= 0x80) std::abort();
    }
    const std::optional<rtf::Document> reread = rtf::ReadRtf(written);
    if (!reread || *reread != *document) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckRoundTrip(bytes);
    // Most mutations break the "{\rtf" signature; read those as a document body too, so
    // that the fuzzer's effort reaches the parser.
    if (!bytes.starts_with("{\\rtf")) CheckRoundTrip("{\\rtf1 " + std::string(bytes));
    return 0;
}
