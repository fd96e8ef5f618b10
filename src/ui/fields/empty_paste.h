#pragma once
// Qt 6.4 reads the first format of pasted data without asking whether there is one, and a
// clipboard that no program owns has none: a paste into a text edit then ended the program.
// Every text that takes pastes asks first, and drops a paste of nothing.
#include <QMimeData>

namespace ui {

// Whether `source` offers nothing to paste: no data, or data without a single format.
inline bool IsEmptyPaste(const QMimeData* source) {
    return source == nullptr || source->formats().isEmpty();
}

}  // namespace ui
