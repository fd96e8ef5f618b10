#include "ui/summaries/file_replacement.h"

#include <QFile>
#include <QIODevice>
#include <QSaveFile>
#include <string_view>
#include <utility>

#include "ui/app/ui_errors.h"

namespace ui {
namespace {

[[noreturn]] void FailToSave() {
    throw FileError("Failed to Save Stream");
}

}  // namespace

FileReplacement::FileReplacement(const QString& path)
    : path_(path), aside_(std::make_unique<QSaveFile>(path)) {}

// Without a Commit, QSaveFile discards the file written aside and InPlaceOverwrite gives the
// reserved room back: the old file stays as it was.
FileReplacement::~FileReplacement() = default;

bool FileReplacement::Prepare(std::string bytes, const files::WriteProgress& keepGoing) {
    if (aside_->open(QIODevice::WriteOnly)) {
        for (std::size_t done = 0; done < bytes.size();) {
            const std::string_view chunk = std::string_view(bytes).substr(done, files::kWriteChunk);
            if (aside_->write(chunk.data(), static_cast<qint64>(chunk.size())) !=
                static_cast<qint64>(chunk.size()))
                FailToSave();
            done += chunk.size();
            if (keepGoing && !keepGoing(done)) return false;
        }
        return true;
    }
    aside_.reset();
    // The folder takes no new file: the content will be replaced where it stands, never
    // losing the old.
    inPlace_ = std::make_unique<files::InPlaceOverwrite>(QFile::encodeName(path_).toStdString());
    switch (inPlace_->Prepare(bytes.size())) {
        case files::OverwriteResult::kDone:
            bytes_ = std::move(bytes);
            return keepGoing ? keepGoing(bytes_.size()) : true;
        case files::OverwriteResult::kNotOpened:
            throw FileError("Cannot create file " + path_.toStdString());
        case files::OverwriteResult::kFailed:
        case files::OverwriteResult::kCancelled:
            break;
    }
    FailToSave();
}

void FileReplacement::Commit() {
    if (aside_) {
        if (!aside_->commit()) FailToSave();
        return;
    }
    if (!inPlace_) FailToSave();
    const files::OverwriteResult result = inPlace_->Commit(bytes_, {});
    bytes_ = std::string();
    if (result != files::OverwriteResult::kDone) FailToSave();
}

}  // namespace ui
