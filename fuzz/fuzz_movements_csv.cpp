// A movements file: either rows that write back and read again as the same rows, or the file's
// Italian error, never anything else.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "files/movements_csv.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    try {
        const std::vector<core::calculators::MovementRow> rows = files::ReadMovementsCsv(input);
        if (files::ReadMovementsCsv(files::WriteMovementsCsv(rows)) != rows) std::abort();
    } catch (const files::MovementsFileError& error) {
        if (std::string_view(error.what()).empty()) std::abort();
    }
    return 0;
}
