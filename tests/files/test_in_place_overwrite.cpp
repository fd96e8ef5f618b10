// Replacing a file where it stands never loses the old content: writing that fails half-way
// (the disk fills up, the device errs) or a cancel puts the old bytes back. The failure is made
// by a writer that stops after a given number of bytes, so no full disk and no root are needed.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "files/file_overwrite.h"

namespace {

// Byte i is first + i % 23, so 'a' gives letters a to w and 'A' gives A to W. Old and new contents
// therefore differ at every offset, and a byte left in the wrong place breaks the comparison.
std::string Pattern(std::size_t size, char first) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(first + i % 23);
    return bytes;
}

// pwrite(2) until `budget` bytes are written in all, then ENOSPC: the file is left partly
// overwritten, as a disk that fills up leaves it.
files::PositionedWrite FailingAfter(std::size_t budget) {
    // Mutable so that the budget, captured by value, shrinks across calls of this one writer. Each
    // write is clipped to what is left: a budget of 4000 against a 9000-byte request writes 4000,
    // and the next call fails with ENOSPC.
    return [budget](int fd, std::string_view bytes, off_t offset) mutable -> ssize_t {
        if (budget == 0) {
            errno = ENOSPC;
            return -1;
        }
        const std::size_t n = std::min(bytes.size(), budget);
        const ssize_t written = ::pwrite(fd, bytes.data(), n, offset);
        if (written > 0) budget -= static_cast<std::size_t>(written);
        return written;
    };
}

class InPlaceOverwriteTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp rewrites the XXXXXX in place, so the template must be a writable array.
        char folder[] = "/tmp/calcolina-overwrite-XXXXXX";
        ASSERT_NE(::mkdtemp(folder), nullptr);
        folder_ = folder;
        path_ = folder_ / "Calcoli.doc";
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    void Write(const std::string& bytes) const {
        // Truncation matters because the cases reuse the file: a shorter old content must not keep
        // the tail of the previous case.
        std::ofstream(path_, std::ios::binary | std::ios::trunc) << bytes;
    }
    std::string Read() const {
        std::ifstream in(path_, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path folder_;
    std::filesystem::path path_;
};

TEST_F(InPlaceOverwriteTest, WritingThatFailsHalfWayPutsTheOldBytesBack) {
    struct Case {
        const char* what;
        std::size_t oldSize;
        std::size_t newSize;
        std::size_t failAfter;
    };
    // The failure points fall before any byte, inside and after whole chunks, and past the old
    // content's end. In that last case the file has already grown, so putting the old bytes back
    // must also shrink it.
    const Case cases[] = {
        {"before the first byte", 5000, 9000, 0},
        {"inside the first chunk, longer new content", 5000, 9000, 4000},
        {"past the old content's end", 5000, 9000, 7000},
        {"inside the first chunk, shorter new content", 9000, 5000, 3000},
        {"after the first whole chunk", files::kWriteChunk + 100, 2 * files::kWriteChunk + 10,
         files::kWriteChunk},
        {"inside the second chunk", 2 * files::kWriteChunk, files::kWriteChunk + 500,
         files::kWriteChunk + 200},
        {"an empty old file", 0, 4000, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string old = Pattern(c.oldSize, 'a');
        Write(old);
        files::InPlaceOverwrite overwrite(path_.string(), FailingAfter(c.failAfter));
        // Prepare gets the new size and must succeed. The failure is then made to happen in
        // Commit, the step that writes.
        ASSERT_EQ(overwrite.Prepare(c.newSize), files::OverwriteResult::kDone);
        EXPECT_EQ(overwrite.Commit(Pattern(c.newSize, 'A'), {}), files::OverwriteResult::kFailed);
        EXPECT_EQ(std::filesystem::file_size(path_), c.oldSize);
        // EXPECT_TRUE on == keeps a failure from printing thousands of pattern bytes.
        EXPECT_TRUE(Read() == old);
    }
}

// A writer that returns 0 makes no progress. Unless that counts as a failure, a loop writing until
// done would spin forever and the test would hang.
TEST_F(InPlaceOverwriteTest, AWriterThatWritesNothingFailsWithoutLooping) {
    const std::string old = Pattern(3000, 'a');
    Write(old);
    files::InPlaceOverwrite overwrite(path_.string(),
                                      [](int, std::string_view, off_t) -> ssize_t { return 0; });
    ASSERT_EQ(overwrite.Prepare(6000), files::OverwriteResult::kDone);
    EXPECT_EQ(overwrite.Commit(Pattern(6000, 'A'), {}), files::OverwriteResult::kFailed);
    EXPECT_TRUE(Read() == old);
}

TEST_F(InPlaceOverwriteTest, ACancelAfterTheFirstChunkPutsTheOldBytesBack) {
    const std::string old = Pattern(files::kWriteChunk / 2, 'a');
    Write(old);
    files::InPlaceOverwrite overwrite(path_.string());
    const std::string bytes = Pattern(2 * files::kWriteChunk + 7, 'A');
    ASSERT_EQ(overwrite.Prepare(bytes.size()), files::OverwriteResult::kDone);
    // Returning false from the progress callback cancels. This callback returns true only for a
    // report of zero bytes, so the first report after bytes are written cancels, once the file
    // already holds more than its half-chunk old content.
    EXPECT_EQ(overwrite.Commit(bytes, [](std::size_t written) { return written == 0; }),
              files::OverwriteResult::kCancelled);
    EXPECT_TRUE(Read() == old);
}

TEST_F(InPlaceOverwriteTest, CommitReplacesTheContentWhole) {
    // The sizes are shorter than the old 5000 bytes, empty, and just over one chunk, so the last
    // write spans two chunks.
    for (const std::size_t newSize : {std::size_t{10}, std::size_t{0}, files::kWriteChunk + 3}) {
        SCOPED_TRACE(newSize);
        Write(Pattern(5000, 'a'));
        const std::string bytes = Pattern(newSize, 'A');
        std::size_t lastReported = 0;
        files::InPlaceOverwrite overwrite(path_.string());
        ASSERT_EQ(overwrite.Prepare(bytes.size()), files::OverwriteResult::kDone);
        EXPECT_EQ(overwrite.Commit(bytes,
                                   [&](std::size_t written) {
                                       lastReported = written;
                                       return true;
                                   }),
                  files::OverwriteResult::kDone);
        // The last progress report carries the full size written.
        EXPECT_EQ(lastReported, newSize);
        EXPECT_TRUE(Read() == bytes);
    }
}

TEST_F(InPlaceOverwriteTest, WithoutACommitTheFileStaysAsItWas) {
    const std::string old = Pattern(5000, 'a');
    Write(old);
    {
        // The object is destroyed at the closing brace without a Commit, so the checks below see
        // the file after that.
        files::InPlaceOverwrite overwrite(path_.string());
        ASSERT_EQ(overwrite.Prepare(files::kWriteChunk), files::OverwriteResult::kDone);
    }
    EXPECT_EQ(std::filesystem::file_size(path_), old.size());
    EXPECT_TRUE(Read() == old);
}

TEST_F(InPlaceOverwriteTest, OnlyARegularFileIsOpened) {
    // A missing file and a directory: neither is a regular file, so Prepare reports kNotOpened
    // rather than kFailed.
    for (const std::filesystem::path& path : {folder_ / "missing.doc", folder_}) {
        SCOPED_TRACE(path.string());
        files::InPlaceOverwrite overwrite(path.string());
        EXPECT_EQ(overwrite.Prepare(10), files::OverwriteResult::kNotOpened);
    }
}

}  // namespace
