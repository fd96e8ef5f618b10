#pragma once
// Replacing a file's content where it stands, for a folder that takes no new file: the old
// content survives any failure: the room for the new one is reserved before the first byte is
// overwritten, and the old bytes are kept to be put back should writing still fail.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace ui {

enum class OverwriteResult {
    kDone,
    kNotOpened,  // not a regular file that can be opened to read and write; nothing touched
    kFailed,     // no room, or writing failed; the old content is back as it was
    kCancelled,  // `keepGoing` said stop; the old content is back as it was
};

// Called with the bytes written so far; returns false to stop.
using WriteProgress = std::function<bool(std::size_t written)>;

// The chunk between two calls of a WriteProgress.
inline constexpr std::size_t kWriteChunk = std::size_t{1} << 20;

OverwriteResult OverwriteInPlace(const std::string& path, std::string_view bytes,
                                 const WriteProgress& keepGoing);

}  // namespace ui
