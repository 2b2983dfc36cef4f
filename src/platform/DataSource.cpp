/*
 * Splits the record source into its parts and builds from them, for each field and direction, a
 * page statement, which readPage runs against a freshly opened database to fetch one page of a
 * field's shown values and order keys. Refresh reads the first page of every field registered with
 * addField and replaces all heads at once, then records the database, connection and record source
 * it read from. ensureLoaded compares that record with the current binding and refreshes only when
 * it differs. Page statements are cached by field, direction and record source, so a changed
 * record source builds new ones.
 */
#include "platform/DataSource.h"
#include "database/Connection.h"
#include "database/Database.h"

#include <QRegularExpression>

namespace {

// The parts of a record source
// "SELECT ... FROM table [WHERE condition] [GROUP BY terms [HAVING test]] ORDER BY key[, ties]".
struct SourceParts {
    QString table;
    QString condition;
    QString key;
    QStringList ties; // the order of rows of one key, which the pages keep but do not seek by
    QString groupBy;  // the grouping terms, of which the key is the first
    QString having;
};

// Whether the text at `at` stands outside every parenthesis and quoted text: a keyword there belongs to
// the record source itself, not to a query nested in its condition.
bool atTopLevel(const QString& source, qsizetype at) {
    // depth counts open parentheses, and quote holds the quote character while inside quoted text,
    // so parentheses in quotes are not counted; e.g. a WHERE inside "x IN (SELECT y FROM z WHERE
    // w)" stands at depth 1 and is not top level.
    int depth = 0;
    QChar quote;
    for (qsizetype i = 0; i < at; ++i) {
        const QChar c = source.at(i);
        // Inside quoted text only the same quote character ends it; a doubled quote ends and
        // reopens it, so the scan stays inside.
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            --depth;
        }
    }
    return depth == 0 && quote.isNull();
}

// Works backwards from the end: the last top-level ORDER BY, then GROUP BY and HAVING before it,
// then WHERE before those; each keyword must have whitespace on both sides. A source with no ORDER
// BY raises db::DbError.
SourceParts partsOf(const QString& source) {
    // The last match of `words` that starts before `before` and stands at top level; an empty
    // match when there is none.
    const auto last = [&](const char* words, qsizetype before) {
        const QRegularExpression re(QString::fromLatin1(words), QRegularExpression::CaseInsensitiveOption);
        QRegularExpressionMatch found;
        for (auto it = re.globalMatch(source.left(before)); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            if (atTopLevel(source, match.capturedStart()))
                found = match;
        }
        return found;
    };
    SourceParts parts;
    const QRegularExpressionMatch order = last("\\s+ORDER\\s+BY\\s+", source.size());
    if (!order.hasMatch())
        throw db::DbError(db::ErrGeneral, QStringLiteral("The record source has no order: %1").arg(source));
    const QString terms = source.mid(order.capturedEnd());
    qsizetype termStart = 0;
    // Splits the order terms at top-level commas, and i == terms.size() closes the last term; e.g.
    // "name, foaled" gives the key "name" and the ties ["foaled"].
    for (qsizetype i = 0; i <= terms.size(); ++i) {
        if (i == terms.size() || (terms.at(i) == QLatin1Char(',') && atTopLevel(terms, i))) {
            const QString term = terms.mid(termStart, i - termStart).trimmed();
            if (parts.key.isEmpty())
                parts.key = term;
            else
                parts.ties << term;
            termStart = i + 1;
        }
    }
    qsizetype end = order.capturedStart();
    const QRegularExpressionMatch group = last("\\s+GROUP\\s+BY\\s+", end);
    if (group.hasMatch()) {
        qsizetype termsEnd = end;
        const QRegularExpressionMatch having = last("\\s+HAVING\\s+", end);
        // A HAVING is taken only after the GROUP BY; otherwise everything up to ORDER BY is the
        // grouping terms.
        if (having.hasMatch() && having.capturedStart() > group.capturedEnd()) {
            parts.having = source.mid(having.capturedEnd(), end - having.capturedEnd()).trimmed();
            termsEnd = having.capturedStart();
        }
        parts.groupBy = source.mid(group.capturedEnd(), termsEnd - group.capturedEnd()).trimmed();
        end = group.capturedStart();
    }
    // The first FROM before `end` starts the table; without one, tableAt is `end` and the table is
    // empty.
    const QRegularExpressionMatch from =
        QRegularExpression(QStringLiteral("\\s+FROM\\s+"), QRegularExpression::CaseInsensitiveOption)
            .match(source.left(end));
    const qsizetype tableAt = from.hasMatch() ? from.capturedEnd() : end;
    const QRegularExpressionMatch where = last("\\s+WHERE\\s+", end);
    // A WHERE counts only after the table's start; the condition runs from it to the GROUP BY or
    // ORDER BY.
    if (where.hasMatch() && where.capturedStart() > tableAt) {
        parts.table = source.mid(tableAt, where.capturedStart() - tableAt).trimmed();
        parts.condition = source.mid(where.capturedEnd(), end - where.capturedEnd()).trimmed();
    } else {
        parts.table = source.mid(tableAt, end - tableAt).trimmed();
    }
    return parts;
}

} // namespace

DataSource::DataSource(QObject* parent) : QObject(parent) {}

void DataSource::addField(const QString& field) {
    if (!heads_.contains(field.toLower()))
        heads_.insert(field.toLower(), RowPage());
}

// Forwards reads rows with key >= ?1 in key order; backwards reads rows with key <= ?1 with the
// key and every tie descending; ?2 is the row limit and ?3 the offset. Example: "SELECT * FROM
// horses WHERE alive ORDER BY name, id", backwards, gives "... FROM horses WHERE (alive) AND name
// <= ?1 ORDER BY name DESC, id DESC LIMIT ?2 OFFSET ?3".
QString DataSource::pageQuery(const QString& field, bool forward) const {
    const QString made = field + QLatin1Char(forward ? '>' : '<') + RecordSource;
    if (const auto it = queries_.constFind(made); it != queries_.constEnd())
        return *it;
    const SourceParts parts = partsOf(RecordSource);
    QString where = parts.key + (forward ? QStringLiteral(" >= ?1") : QStringLiteral(" <= ?1"));
    // The source's condition is bracketed so that an OR inside it cannot escape the added key
    // test.
    if (!parts.condition.isEmpty())
        where = QLatin1Char('(') + parts.condition + QStringLiteral(") AND ") + where;
    const QString direction = forward ? QString() : QStringLiteral(" DESC");
    QString order = direction;
    for (const QString& tie : parts.ties)
        order += QStringLiteral(", ") + tie + direction;
    const QString query =
        QStringLiteral(
            "SELECT %1 AS shown, %2 AS listKey FROM %3 WHERE %4%5 ORDER BY %2%6 LIMIT ?2 OFFSET ?3")
            .arg(db::quoteIdentifier(field), parts.key, parts.table, where,
                 parts.groupBy.isEmpty()
                     ? QString()
                     : QStringLiteral(" GROUP BY ") + parts.groupBy +
                           (parts.having.isEmpty() ? QString() : QStringLiteral(" HAVING ") + parts.having),
                 order);
    queries_.insert(made, query);
    return query;
}

RowPage DataSource::readPage(const QString& field, const QByteArray& key, int skip, int count,
                             bool forward) const {
    // The database is opened for this read and closed after it, so no connection outlasts a page.
    db::Database database = db::Database::open(DatabaseName, Connect);
    // One row more than asked tells whether the rows go on.
    const QList<QStringList> read =
        database.readColumns(pageQuery(field, forward), {QStringLiteral("shown"), QStringLiteral("listKey")},
                             {QString::fromUtf8(key), count + 1, skip});
    database.close();
    RowPage page;
    // readColumns gives one list per named column, in the order asked: the shown texts first, then
    // the keys.
    page.texts = read.at(0);
    for (const QString& k : read.at(1))
        page.keys << k.toUtf8();
    // Example: with count 200, 201 rows read set more and drop the extra row; 150 rows leave more
    // false.
    page.more = page.texts.size() > count;
    if (page.more) {
        page.texts.removeLast();
        page.keys.removeLast();
    }
    return page;
}

// The pages are read into a new hash and assigned only after every read succeeded, so a
// db::DbError from readPage leaves the old heads and loaded_ as they were.
void DataSource::Refresh() {
    QHash<QString, RowPage> heads;
    for (auto it = heads_.cbegin(); it != heads_.cend(); ++it)
        heads.insert(it.key(), readPage(it.key(), QByteArray(), 0, kPageRows, true));
    heads_ = heads;
    loaded_ = true;
    // The three settings are joined with line breaks so that ensureLoaded notices a change to any
    // of them.
    loadedFrom_ = DatabaseName + QLatin1Char('\n') + Connect + QLatin1Char('\n') + RecordSource;
    emit refreshed();
}

void DataSource::ensureLoaded() {
    if (!loaded_ ||
        loadedFrom_ != DatabaseName + QLatin1Char('\n') + Connect + QLatin1Char('\n') + RecordSource)
        Refresh();
}

// Looked up in lower case, as addField stores it; an unregistered field gets one shared empty
// page.
const RowPage& DataSource::head(const QString& field) const {
    static const RowPage none;
    auto it = heads_.constFind(field.toLower());
    return it == heads_.constEnd() ? none : *it;
}
