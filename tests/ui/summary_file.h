#pragma once
// Written summaries kept in data files under tests/data, shared with the core and end-to-end
// suites, so that one expected text serves every layer that shows it.
#include <QFile>
#include <QString>
#include <QStringList>

// The lines of tests/data/<name>, without their line breaks (the leading empty line included);
// empty when the file cannot be read.
inline QStringList SummaryFile(const char* name) {
    QFile file(QStringLiteral(CALCOLINA_TESTDATA "/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly)) return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    lines.removeLast();  // after the final line break
    return lines;
}
