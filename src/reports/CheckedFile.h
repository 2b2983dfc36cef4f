#pragma once

#include <QFile>
#include <QString>

namespace reports {

// A file that remembers why a write to it failed, as the system said it: the toolkit keeps only a text,
// and for a full disk often not even that.
class CheckedFile : public QFile {
public:
    using QFile::QFile;
    // The errno of the first write that failed, 0 while none has.
    int failure() const { return failure_; }
    void noteFailure();
    // Flushes what is buffered, noting a failure; false when any write has failed.
    bool flushChecked();

protected:
    qint64 writeData(const char* data, qint64 length) override;

private:
    int failure_ = 0;
};

// The reason a file could not be written, in the words a user reads: for `error` an errno, with
// `fallback` (the toolkit's text) for the causes a user cannot act on.
QString writeFailure(int error, const QString& fallback);

} // namespace reports
