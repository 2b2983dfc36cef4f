#pragma once

#include <QString>
#include <memory>

struct sqlite3;
struct sqlite3_file;

namespace db {

// A database file held still: a connection of its own keeps a read transaction open, so that no
// connection, of this program or of another, can write to the file while it lives. Its bytes are read
// through that connection's own file handle (a second descriptor on the file, once closed, would drop
// the process's locks on it).
class HeldFile {
public:
    // Raises DbError: a missing file, a file that is no database, or one that stays in use by a writer.
    explicit HeldFile(const QString& path);
    ~HeldFile();
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

    qint64 size() const;
    // Reads size bytes at offset, which lie within size(). Raises DbError.
    void read(char* data, int size, qint64 offset) const;

private:
    [[noreturn]] void fail() const; // the connection's last error

    struct Close {
        void operator()(sqlite3* handle) const;
    };
    QString path_;
    std::unique_ptr<sqlite3, Close> handle_;
    sqlite3_file* file_ = nullptr;
};

// What is wrong with a database file, as the engine's quick check finds it (or the error of its open);
// "" when it is sound.
QString soundnessProblem(const QString& path);

} // namespace db
