/*
 * Points the main window's three data sources at the program folder's database file through one
 * helper that both layouts share; the two entry points differ only in the layout string they store
 * in gLayout.
 */
#include "startup/Binding.h"
#include "database/PasswordSetting.h"
#include "platform/DataSource.h"
#include "platform/Settings.h"
#include "shared/Globals.h"

namespace {

void bind(const WindowSources& sources, const QString& layout) {
    gConnect = settings::connectString();
    gLayout = layout;
    gDatabasePath = settings::programFile(QStringLiteral("\\Bloodlinery.mdb"));
    // The globals are set before the loop, so every source gets the same path and connect string.
    for (DataSource* source : {sources.datAuto, sources.datDam, sources.datSire}) {
        source->DatabaseName = gDatabasePath;
        source->Connect = gConnect;
    }
}

} // namespace

void BindLargeWindow(const WindowSources& sources) {
    bind(sources, QStringLiteral("L"));
}

void BindSmallWindow(const WindowSources& sources) {
    bind(sources, QString());
}
