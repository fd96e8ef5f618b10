#include "files/file_overwrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace files {
namespace {

// Closes the descriptor on every way out.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int Get() const { return fd_; }
    int Take() { return std::exchange(fd_, -1); }
    bool Close() { return ::close(std::exchange(fd_, -1)) == 0; }

  private:
    int fd_;
};

ssize_t SystemWrite(int fd, std::string_view bytes, off_t offset) {
    return ::pwrite(fd, bytes.data(), bytes.size(), offset);
}

bool WriteAt(const PositionedWrite& write, int fd, std::string_view bytes, off_t offset) {
    while (!bytes.empty()) {
        const ssize_t n = write(fd, bytes, offset);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
        offset += n;
    }
    return true;
}

bool ReadAll(int fd, std::string& out, std::size_t size) {
    out.resize(size);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, out.data() + done, size - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Asks the file system for every block the new content needs, without changing the size.
// False with errno when there is no room, or when the file system cannot reserve
// (EOPNOTSUPP): the kept old bytes must then do.
bool Reserve(int fd, std::size_t size) {
    if (size == 0) return true;
    int result;
    do {
        result = ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size));
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

// Puts the old content back and gives up what was reserved past it. The old content's blocks
// were never given up, so this needs no new room.
void Release(int fd, std::size_t oldSize, std::size_t reserved) {
    if (reserved > oldSize)
        ::fallocate(fd, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, static_cast<off_t>(oldSize),
                    static_cast<off_t>(reserved - oldSize));
}

void Restore(int fd, const std::string& old, std::size_t reserved) {
    WriteAt(SystemWrite, fd, old, 0);
    while (::ftruncate(fd, static_cast<off_t>(old.size())) != 0 && errno == EINTR) {
    }
    Release(fd, old.size(), reserved);
    ::fsync(fd);
}

}  // namespace

InPlaceOverwrite::InPlaceOverwrite(std::string path)
    : InPlaceOverwrite(std::move(path), SystemWrite) {}

InPlaceOverwrite::InPlaceOverwrite(std::string path, PositionedWrite write)
    : path_(std::move(path)), write_(std::move(write)) {}

InPlaceOverwrite::~InPlaceOverwrite() {
    if (fd_ < 0) return;
    Release(fd_, old_.size(), reserved_);
    ::close(fd_);
}

OverwriteResult InPlaceOverwrite::Prepare(std::size_t size) {
    // Read and write: the old bytes are kept until the new ones are safely down.
    Descriptor file(::open(path_.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    const int fd = file.Get();
    struct stat info = {};
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return OverwriteResult::kNotOpened;

    // Where the file system can reserve, a disk without room is found before anything is
    // touched; where it cannot, the kept old bytes are the way back.
    if (!Reserve(fd, size) && errno != EOPNOTSUPP && errno != ENOSYS)
        return OverwriteResult::kFailed;
    const auto oldSize = static_cast<std::size_t>(info.st_size);
    if (!ReadAll(fd, old_, oldSize)) {
        Release(fd, oldSize, size);
        old_.clear();
        return OverwriteResult::kFailed;
    }
    reserved_ = size;
    fd_ = file.Take();
    return OverwriteResult::kDone;
}

OverwriteResult InPlaceOverwrite::Commit(std::string_view bytes, const WriteProgress& keepGoing) {
    Descriptor file(std::exchange(fd_, -1));
    const int fd = file.Get();
    if (fd < 0) return OverwriteResult::kNotOpened;
    const auto undo = [&](OverwriteResult result) {
        Restore(fd, old_, reserved_);
        return result;
    };
    if (keepGoing && !keepGoing(0)) return undo(OverwriteResult::kCancelled);
    for (std::size_t done = 0; done < bytes.size();) {
        const std::string_view chunk = bytes.substr(done, kWriteChunk);
        if (!WriteAt(write_, fd, chunk, static_cast<off_t>(done)))
            return undo(OverwriteResult::kFailed);
        done += chunk.size();
        if (keepGoing && !keepGoing(done)) return undo(OverwriteResult::kCancelled);
    }
    if (::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0 || ::fsync(fd) != 0)
        return undo(OverwriteResult::kFailed);
    return file.Close() ? OverwriteResult::kDone : OverwriteResult::kFailed;
}

}  // namespace files
