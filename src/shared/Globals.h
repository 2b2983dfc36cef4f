#pragma once

#include <QString>
#include <array>

// Program-wide state shared between the windows. Flags are texts compared exactly ("Yes", "L", "Hypo", ...).
inline QString gDatabasePath;
inline QString gConnect;
inline QString gLayout;    // "L" for the large layout, "" for the small one
inline QString gNewBackup; // "NewBackup" after a migration in this run
inline QString gActivated; // "Yes" once the main window's first activation has run

inline long gScreenColor = 12632256; // colour numbers in the 0x00BBGGRR encoding
inline long gTextColor = 0;

inline QString gChartMode;   // "Hypo" while a hypothetical mating is shown
inline QString gPicturePath; // picture of the main horse, "Unknown" when none

inline int gBoxIndex = 0;
inline int gChildIndex = 0;
inline int gInsertIndex = 0;

// Move history: slots 1 to 50 hold the main horses replaced by Move to front.
inline constexpr int kMoveHistorySize = 50;
inline std::array<QString, kMoveHistorySize + 1> gMoveHistory;
inline int gMoveCount = 0;

// The chart edits: the action chooser's inputs and action flags, the horse dialog's mode, its values
// and the old values an edit was loaded with, and where a deletion started ("txt" or "ped").
inline QString gUnknown, gPedClick, gName;
inline QString gAdd, gEdit, gDelete, gInsert, gCancel, gNew;
inline QString gAddSireDam, gSubjectName, gDeleteFrom;
inline QString gReg, gRegOld, gRegNew, gSex;
inline QString gBreed, gColor, gOwner, gHeight, gMarkings, gBirthdate, gNickname, gAwards, gPicture;
inline QString gBreedOld, gColorOld, gOwnerOld, gHeightOld, gMarkingsOld, gBirthdateOld, gNicknameOld,
    gAwardsOld, gPictureOld;
// The report a preview shows: a progeny or list template's file name, "" for the pedigree report.
inline QString gReportTemplate;
// The pedigree report's print settings, handed from the print options to the preview: "Y" or "",
// gPrintPortrait "P" or "", copies and generations as the texts the options show.
inline QString gPrintQuality;
inline QString gPrintColor;
inline QString gPrintCopies;
inline QString gPrintGenerations;
inline QString gPrintAwards;
inline QString gPrintRegNumbers;
inline QString gPrintPortrait;
inline QString gPrintGeneral;
inline QString gPrintPicture;

// Clears every program-wide variable, as at the start of a run (tests run several "runs" in one process).
void resetGlobals();
