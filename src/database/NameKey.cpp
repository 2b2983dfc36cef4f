#include "database/NameKey.h"

#include <cstring>
#include <sqlite3.h>

namespace db {

namespace {

// Letters that carry no decomposition into a base letter and a mark, but sort as Latin letters.
const char* spelled(char16_t c) {
    switch (c) {
    case u'ß':
    case u'ẞ':
        return "ss";
    case u'æ':
    case u'Æ':
        return "ae";
    case u'œ':
    case u'Œ':
        return "oe";
    case u'ø':
    case u'Ø':
        return "o";
    case u'đ':
    case u'Đ':
    case u'ð':
    case u'Ð':
        return "d";
    case u'ł':
    case u'Ł':
        return "l";
    case u'þ':
    case u'Þ':
        return "th";
    case u'ı':
        return "i";
    default:
        return nullptr;
    }
}

// The base letter of a character: its canonical decomposition's first character, repeatedly.
QChar baseOf(QChar c) {
    while (c.decompositionTag() == QChar::Canonical) {
        const QString parts = c.decomposition();
        if (parts.isEmpty())
            break;
        c = parts.at(0);
    }
    return c;
}

// Lower-cases ASCII text in place.
void asciiKey(char* key, int size) {
    for (int i = 0; i < size; ++i) {
        char& c = key[i];
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
        else if (c == '\x01')
            c = '\x02'; // below every character of a key but the separator
    }
}

void namekeyFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const int size = sqlite3_value_bytes(argv[0]);
    bool ascii = true;
    for (int i = 0; i < size && ascii; ++i)
        ascii = static_cast<unsigned char>(text[i]) < 0x80;
    if (!ascii) {
        const QByteArray key = nameKey(QString::fromUtf8(text, size));
        sqlite3_result_text(context, key.constData(), int(key.size()), SQLITE_TRANSIENT);
        return;
    }
    // Names are short: their key is made on the stack, without an allocation of its own.
    char buffer[128];
    if (size <= int(sizeof buffer)) {
        std::memcpy(buffer, text, size_t(size));
        asciiKey(buffer, size);
        sqlite3_result_text(context, buffer, size, SQLITE_TRANSIENT);
        return;
    }
    QByteArray key(text, size);
    asciiKey(key.data(), size);
    sqlite3_result_text(context, key.constData(), size, SQLITE_TRANSIENT);
}

} // namespace

QByteArray nameKey(const QString& name) {
    // First the base letters without case; then, only where it differs, the case-folded name with its
    // diacritics after a separator below every other character, which breaks the ties of the first part.
    QString primary;
    primary.reserve(name.size());
    for (const QChar c : name) {
        if (c.unicode() < 0x80) {
            primary += c.unicode() == 1 ? QChar(2) : c.toLower();
        } else if (const char* letters = spelled(c.unicode())) {
            primary += QLatin1String(letters);
        } else {
            const QChar base = baseOf(c);
            if (base.category() != QChar::Mark_NonSpacing)
                primary += base.toCaseFolded();
        }
    }
    QString folded = name.toCaseFolded();
    folded.replace(QChar(1), QChar(2));
    if (folded == primary)
        return primary.toUtf8();
    return primary.toUtf8() + '\x01' + folded.toUtf8();
}

int registerNameKey(sqlite3* handle) {
    return sqlite3_create_function_v2(handle, "namekey", 1,
                                      SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                                      namekeyFunction, nullptr, nullptr, nullptr);
}

} // namespace db
