/*
 * Looks up one horse's accomplishments in the pedigree register, and shortens the information
 * panel's values to their tool tips.
 */
#include "chart/HoverRules.h"
#include "database/Records.h"

namespace chart {

std::optional<QString> awardsOf(const QString& name) {
    db::Database database = records::openDatabase();
    db::Recordset table = database.openTable(records::kPedigree);
    table.setIndex(records::kProdogyIndex);
    table.seek(QStringLiteral("="), name);
    std::optional<QString> awards;
    if (!table.noMatch()) {
        const QVariant value = table.field(QStringLiteral("awards"));
        // A record whose field holds no value gives the "Unknown" text. A name with no match
        // leaves the optional empty.
        awards = value.isNull() ? records::kUnknown : value.toString();
    }
    table.close();
    database.close();
    return awards;
}

QString valueToolTip(const QString& caption, int threshold, int cut) {
    // Counted in characters, so that the cut never splits one from outside the basic plane in two.
    qsizetype characters = 0;
    qsizetype cutAt = caption.size();
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (i > 0 && caption.at(i).isLowSurrogate() && caption.at(i - 1).isHighSurrogate())
            continue;
        // The cut falls at the code unit where the cut-th character begins. For "abcdef" with cut
        // 4 and threshold 3, six characters count, the cut falls at 4, and the tip is "abcd". A
        // cut of six or more keeps the whole caption.
        if (characters == cut)
            cutAt = i;
        ++characters;
    }
    if (characters < threshold)
        return QString();
    return caption.left(cutAt);
}

} // namespace chart
