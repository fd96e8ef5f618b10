#pragma once
// Putting a new file in place of an old one without ever losing the old one.
#include <QString>
#include <memory>
#include <string>

#include "files/file_overwrite.h"

class QSaveFile;

namespace ui {

// Replaces a file whole (a saved log's RTF, an exported PDF) in two steps, so that the file is
// replaced only where and when the decision is taken (the interface thread, once no "Annulla"
// came): Prepare, which may run on a worker, writes the new content aside in a new file of the
// same folder or, where the folder takes no new file, reserves the room in the old one and keeps
// its bytes; Commit puts the new content in the file's place. Destroyed without a Commit, the old
// file stays exactly as it was, as it does after any failure. Both throw "Cannot create file
// <path>" or "Failed to Save Stream".
class FileReplacement {
  public:
    explicit FileReplacement(const QString& path);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // The new content; `keepGoing` hears of each chunk written aside. False when it asked to stop.
    bool Prepare(std::string bytes, const files::WriteProgress& keepGoing);
    // Only after a Prepare that returned true.
    void Commit();

  private:
    QString path_;
    std::unique_ptr<QSaveFile> aside_;
    std::unique_ptr<files::InPlaceOverwrite> inPlace_;
    std::string bytes_;  // kept for the in-place write only
};

}  // namespace ui
