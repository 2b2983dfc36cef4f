/*
 * The interface that db::Recordset forwards each call to, implemented in Recordset.cpp by a table
 * record set and by a query record set whose rows are read when it opens and whose changing calls
 * throw a read-only error.
 */
#pragma once

#include "database/Recordset.h"

#include <QString>
#include <QVariant>

namespace db {

// What both kinds of record set (table and query) provide.
class RecordsetImpl {
public:
    // Virtual, since Recordset owns its implementation through a pointer to this base.
    virtual ~RecordsetImpl() = default;

    virtual void setIndex(const QString& index) = 0;
    virtual void seek(const QString& op, const QVariant& key) = 0;
    virtual bool noMatch() const = 0;
    virtual void moveFirst() = 0;
    virtual void moveNext() = 0;
    virtual void movePrevious() = 0;
    virtual void moveLast() = 0;
    // Not const: a table record set reads its first row only on the first call that needs it, and
    // bof() and eof() may be that call.
    virtual bool bof() = 0;
    virtual bool eof() = 0;
    virtual int recordCount() = 0;
    virtual Bookmark bookmark() = 0;
    virtual void setBookmark(const Bookmark& bookmark) = 0;
    virtual QVariant field(const QString& name) = 0;
    virtual bool hasField(const QString& name) const = 0;
    virtual void setField(const QString& name, const QVariant& value) = 0;
    virtual void addNew() = 0;
    virtual void edit() = 0;
    virtual void update() = 0;
    virtual void cancelUpdate() = 0;
    virtual void deleteRecord() = 0;
};

} // namespace db
