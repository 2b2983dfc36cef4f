#pragma once

#include <QString>
#include <QVariant>
#include <memory>

namespace db {

class Connection;

struct Bookmark {
    qint64 row = 0;
    QVariant key;
    bool operator==(const Bookmark&) const = default;
};

class RecordsetImpl;

// A position over a table or a query's rows. It keeps only its position between calls, so it never
// blocks another connection and always reads rows as they now are.
class Recordset {
public:
    Recordset();
    explicit Recordset(std::unique_ptr<RecordsetImpl> impl);
    ~Recordset();
    Recordset(Recordset&&) noexcept;
    Recordset& operator=(Recordset&&) noexcept;

    // Orders a table record set by the named index and stands on its first row.
    void setIndex(const QString& index);
    // Seeks the first row whose key equals the value (op "="); noMatch() tells when there is none.
    void seek(const QString& op, const QVariant& key);
    bool noMatch() const;

    void moveFirst();
    void moveNext();
    void movePrevious();
    void moveLast();
    bool bof() const;
    bool eof() const;
    int recordCount();

    Bookmark bookmark() const;
    void setBookmark(const Bookmark& bookmark);

    // The stored value; a null QVariant for a field without a value.
    QVariant field(const QString& name);
    // The field as text; a field without a value reads as "".
    QString text(const QString& name);
    bool hasField(const QString& name) const;

    void setField(const QString& name, const QVariant& value);
    void addNew();
    void edit();
    void update();
    void cancelUpdate();
    void deleteRecord();

    void close();
    bool isOpen() const;

private:
    RecordsetImpl& impl() const;
    std::unique_ptr<RecordsetImpl> impl_;
};

} // namespace db
