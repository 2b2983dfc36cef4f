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

// The report of the preview: the template's file name of a progeny or list report, "" for a pedigree.
inline QString gReportTemplate;
// The print settings that the print options hand to a pedigree report ("Y"/"" flags, texts as typed).
inline QString gPrintQuality;
inline QString gPrintColor;
inline QString gPrintCopies;
inline QString gPrintGenerations;
inline QString gPrintAwards;
inline QString gPrintRegNumbers;
inline QString gPrintPortrait; // "P" for portrait
inline QString gPrintGeneral;
inline QString gPrintPicture;

// Clears every program-wide variable, as at the start of a run (tests run several "runs" in one process).
void resetGlobals();
