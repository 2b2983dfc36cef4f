/*
 * Puts the program-wide variables back to their start-of-run values: texts emptied, indices and
 * the move count zeroed, colours reset.
 */
#include "shared/Globals.h"

void resetGlobals() {
    gDatabasePath.clear();
    gConnect.clear();
    gLayout.clear();
    gNewBackup.clear();
    gActivated.clear();
    // This is the same number Globals.h starts gScreenColor with, so each reset run begins with
    // the default screen colour.
    gScreenColor = 12632256;
    gTextColor = 0;
    gChartMode.clear();
    gPicturePath.clear();
    gBoxIndex = 0;
    gChildIndex = 0;
    gInsertIndex = 0;
    // Slot 0 is cleared as well, although the move history only uses slots 1 to 50.
    gMoveHistory.fill(QString());
    gMoveCount = 0;
    // A variable added to Globals.h must also be added to one of these lists, or its value carries
    // over from one run to the next.
    for (QString* text :
         {&gUnknown,   &gPedClick,    &gName,         &gAdd,         &gEdit,       &gDelete,    &gInsert,
          &gCancel,    &gNew,         &gAddSireDam,   &gSubjectName, &gDeleteFrom, &gReg,       &gRegOld,
          &gRegNew,    &gSex,         &gBreed,        &gColor,       &gOwner,      &gHeight,    &gMarkings,
          &gBirthdate, &gNickname,    &gAwards,       &gPicture,     &gBreedOld,   &gColorOld,  &gOwnerOld,
          &gHeightOld, &gMarkingsOld, &gBirthdateOld, &gNicknameOld, &gAwardsOld,  &gPictureOld})
        text->clear();
    for (QString* text : {&gReportTemplate, &gPrintQuality, &gPrintColor, &gPrintCopies, &gPrintGenerations,
                          &gPrintAwards, &gPrintRegNumbers, &gPrintPortrait, &gPrintGeneral, &gPrintPicture})
        text->clear();
}
