#pragma once
// Replacing a file's content where it stands, for a folder that takes no new file: the old
// content survives any failure: the room for the new one is reserved before the first byte is
// overwritten, and the old bytes are kept to be put back should writing still fail.
#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace files {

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

// Writes `bytes` at `offset` of the open file `fd`, as pwrite(2) does: the count written, or -1
// with errno set.
using PositionedWrite = std::function<ssize_t(int fd, std::string_view bytes, off_t offset)>;

// Replaces the content in two steps, so that what may be slow or fail for want of room runs
// first, anywhere, and the content is replaced only on the word of whoever decides: Prepare
// opens the file, reserves the room and keeps the old bytes; Commit writes the new content over
// them. Destroyed without a Commit, it gives the reserved room back and the file stays as it was.
class InPlaceOverwrite {
  public:
    explicit InPlaceOverwrite(std::string path);
    // Commit writes the new content through `write` (tests make it fail half-way); putting the
    // old content back always goes through pwrite(2).
    InPlaceOverwrite(std::string path, PositionedWrite write);
    ~InPlaceOverwrite();
    InPlaceOverwrite(const InPlaceOverwrite&) = delete;
    InPlaceOverwrite& operator=(const InPlaceOverwrite&) = delete;

    // kDone when ready to commit `size` bytes; kNotOpened or kFailed, the file untouched.
    OverwriteResult Prepare(std::size_t size);
    // Only after a Prepare that succeeded, with as many bytes as it reserved.
    OverwriteResult Commit(std::string_view bytes, const WriteProgress& keepGoing);

  private:
    std::string path_;
    int fd_ = -1;
    std::size_t reserved_ = 0;
    std::string old_;
    PositionedWrite write_;
};

}  // namespace files
