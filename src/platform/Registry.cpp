/*
 * Reads registry-style keys from a JSON file shaped as root, then key path, then value name. Each
 * level is matched by memberName, which ignores letter case. openKey reads the whole file again on
 * each call and hands the key's values to a Key. setValue rewrites the file through QSaveFile.
 * Whether a store may be changed comes from a replaceable check.
 */
#include "platform/Registry.h"
#include "platform/Settings.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>
#include <stdexcept>

namespace registry {

namespace {

// When empty, mayChange falls back to whether the file can be written.
ChangeCheck changeCheck;

bool mayChange(const QString& file) {
    return changeCheck ? changeCheck(file) : QFileInfo(file).isWritable();
}

QString rootName(Root root) {
    switch (root) {
    case Root::ClassesRoot:
        return QStringLiteral("HKEY_CLASSES_ROOT");
    case Root::CurrentUser:
        return QStringLiteral("HKEY_CURRENT_USER");
    case Root::LocalMachine:
        return QStringLiteral("HKEY_LOCAL_MACHINE");
    case Root::Users:
        return QStringLiteral("HKEY_USERS");
    case Root::CurrentConfig:
        return QStringLiteral("HKEY_CURRENT_CONFIG");
    }
    return QString();
}

// Slashes become backslashes and outer separators are dropped: "/SOFTWARE/x/" becomes
// "SOFTWARE\x".
QString normalKeyName(const QString& name) {
    QString key = name;
    key.replace(QLatin1Char('/'), QLatin1Char('\\'));
    while (key.startsWith(QLatin1Char('\\')))
        key.remove(0, 1);
    while (key.endsWith(QLatin1Char('\\')))
        key.chop(1);
    return key;
}

// The member of an object whose name matches in any letter case; an exact match wins.
QString memberName(const QJsonObject& object, const QString& name) {
    // An exact match wins; otherwise the first member equal when case is ignored is taken, in the
    // object's key order.
    if (object.contains(name))
        return name;
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.key();
    }
    return QString();
}

// A missing file, an unreadable file or text that is not a JSON object each give an empty store.
QJsonObject readStore(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

} // namespace

// Only JSON strings and numbers get their own types; true/false, null, arrays and objects are all
// reported as binary.
std::optional<Value> Key::queryValue(const QString& name) const {
    const QString member = memberName(values_, name);
    if (member.isEmpty())
        return std::nullopt;
    const QJsonValue data = values_.value(member);
    if (data.isString())
        return Value{kTypeString, data};
    if (data.isDouble())
        return Value{kTypeNumber, data};
    return Value{kTypeBinary, data};
}

QString defaultFile() {
    return settings::programFile(QStringLiteral("\\registry.json"));
}

std::optional<Key> openKey(Root root, const QString& keyName, quint32 access, const QString& file) {
    const QFileInfo info(file);
    // A path that is not an existing regular file opens no key, even for reading.
    if (!info.isFile())
        return std::nullopt;
    // Any bit outside the read mask counts as a write request: kKeyAllAccess with kKeyRead's bits
    // removed is nonzero, so it needs a changeable file.
    if ((access & ~kKeyRead) != 0 && !mayChange(file))
        return std::nullopt;
    const QJsonObject store = readStore(file);
    const QString rootMember = memberName(store, rootName(root));
    if (rootMember.isEmpty())
        return std::nullopt;
    const QJsonObject keys = store.value(rootMember).toObject();
    const QString keyMember = memberName(keys, normalKeyName(keyName));
    // A key path whose member holds a plain value rather than an object opens nothing.
    if (keyMember.isEmpty() || !keys.value(keyMember).isObject())
        return std::nullopt;
    return Key(keys.value(keyMember).toObject());
}

void setChangeCheck(ChangeCheck check) {
    changeCheck = std::move(check);
}

// Reads the store and rebuilds each level down to the value. A name that already exists keeps its
// stored letter case, and a new name uses the case given. The old file stays in place until commit
// succeeds.
void setValue(Root root, const QString& keyName, const QString& valueName, const QJsonValue& data,
              const QString& file) {
    QJsonObject store = readStore(file);
    QString rootMember = memberName(store, rootName(root));
    if (rootMember.isEmpty())
        rootMember = rootName(root);
    QJsonObject keys = store.value(rootMember).toObject();
    QString keyMember = memberName(keys, normalKeyName(keyName));
    if (keyMember.isEmpty())
        keyMember = normalKeyName(keyName);
    QJsonObject values = keys.value(keyMember).toObject();
    QString valueMember = memberName(values, valueName);
    if (valueMember.isEmpty())
        valueMember = valueName;
    values.insert(valueMember, data);
    keys.insert(keyMember, values);
    store.insert(rootMember, keys);

    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(QJsonDocument(store).toJson()) < 0 || !out.commit())
        throw std::runtime_error("cannot write the registry file " + file.toStdString());
}

} // namespace registry
