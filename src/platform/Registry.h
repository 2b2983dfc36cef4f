#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <functional>
#include <optional>

// The registry of this platform: a small key-value file in the program folder. The program only reads
// it; a test or the user's system puts the values there. Its form:
//   { "HKEY_LOCAL_MACHINE": { "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO": { "PATH": "/usr/bin/sysinfo" } } }
// A text value has type 1, a whole number type 4, anything else type 3. Root, key and value names ignore
// letter case, as the registry's do.
namespace registry {

enum class Root { ClassesRoot, CurrentUser, LocalMachine, Users, CurrentConfig };

// Access rights, as masks of the registry's own values.
inline constexpr quint32 kKeyRead = 0x20019;
inline constexpr quint32 kKeyAllAccess = 0x2003F;

inline constexpr int kTypeString = 1;
inline constexpr int kTypeBinary = 3;
inline constexpr int kTypeNumber = 4;

struct Value {
    int type = 0;
    QJsonValue data;
};

class Key {
public:
    explicit Key(QJsonObject values) : values_(std::move(values)) {}
    std::optional<Value> queryValue(const QString& name) const;

private:
    QJsonObject values_;
};

// registry.json in the program folder.
QString defaultFile();

// The key, or nothing when it does not exist or the access asked for cannot be granted (any right
// beyond reading needs a store the user may change).
std::optional<Key> openKey(Root root, const QString& keyName, quint32 access,
                           const QString& file = defaultFile());

// Whether the user may change the store in a file: by default whether the file can be written. Tests
// put in another, as a user who may write every file cannot be shown a store closed to change; an empty
// one puts the default back.
using ChangeCheck = std::function<bool(const QString& file)>;
void setChangeCheck(ChangeCheck check);

// Sets a value, creating its key; for tests and for setting a machine up, never called by the program.
void setValue(Root root, const QString& keyName, const QString& valueName, const QJsonValue& data,
              const QString& file = defaultFile());

} // namespace registry
