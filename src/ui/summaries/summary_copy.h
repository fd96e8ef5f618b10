#pragma once
// What "Copia" and "Taglia" put on the clipboard.
#include <QFont>
#include <QMimeData>
#include <QString>
#include <QTextDocumentFragment>

namespace ui {

// The copied text kept as Qt keeps it, so that pasting it back into the summaries inserts it
// as it is. Qt's own copy is pasted through the HTML made from it: for a copy of a 7 MB log,
// 9 s of processor time with the window frozen, three times the direct insertion.
// Other programs get RTF, HTML and plain text, made when they ask. The rich flavours name the
// log's face, Courier New, wherever the text has no face of its own, so that a fee note pasted
// into a word processor or a mail keeps its columns; in every flavour the pieces of a long
// paragraph are one paragraph again.
class SummaryCopy final : public QMimeData {
  public:
    // `editorFont`: the face and size of the copied text's runs that name none.
    SummaryCopy(const QTextDocumentFragment& copied, QString plain, const QFont& editorFont);

    const QTextDocumentFragment& Copied() const { return copied_; }

    QStringList formats() const override;

  protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

  private:
    QByteArray Html() const;
    QByteArray Rtf() const;

    QTextDocumentFragment copied_;
    QString plain_;
    QFont editorFont_;
    // Made at the first request: another program may ask for a flavour more than once.
    mutable QByteArray html_;
    mutable QByteArray rtf_;
};

}  // namespace ui
