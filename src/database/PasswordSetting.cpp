/*
 * Supplies the database password and the connect string carrying it.
 */
#include "database/PasswordSetting.h"

namespace settings {

QString databasePassword() {
    // A set but empty variable still overrides.
    if (qEnvironmentVariableIsSet("BLOODLINERY_PASSWORD"))
        return qEnvironmentVariable("BLOODLINERY_PASSWORD");
    return QStringLiteral("tulip7152");
}

QString connectString() {
    return QStringLiteral(";pwd=") + databasePassword();
}

} // namespace settings
