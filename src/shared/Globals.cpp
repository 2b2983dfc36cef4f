#include "shared/Globals.h"

void resetGlobals() {
    gDatabasePath.clear();
    gConnect.clear();
    gLayout.clear();
    gNewBackup.clear();
    gActivated.clear();
    gScreenColor = 12632256;
    gTextColor = 0;
    gChartMode.clear();
    gPicturePath.clear();
    gBoxIndex = 0;
    gChildIndex = 0;
    gInsertIndex = 0;
    gMoveHistory.fill(QString());
    gMoveCount = 0;
    gReportTemplate.clear();
    for (QString* setting : {&gPrintQuality, &gPrintColor, &gPrintCopies, &gPrintGenerations, &gPrintAwards,
                             &gPrintRegNumbers, &gPrintPortrait, &gPrintGeneral, &gPrintPicture})
        setting->clear();
}
