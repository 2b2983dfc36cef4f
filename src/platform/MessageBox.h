#pragma once

#include <QString>

class QWidget;

// A message box from the toolkit's style number: buttons in the low bits (0 OK, 1 OK/Cancel,
// 2 Abort/Retry/Ignore, 3 Yes/No/Cancel, 4 Yes/No, 5 Retry/Cancel), the icon (16 critical,
// 32 question, 48 exclamation, 64 information) and the default button (256 second, 512 third).
// Returns 1 OK, 2 Cancel, 3 Abort, 4 Retry, 5 Ignore, 6 Yes or 7 No.
int showMessageBox(QWidget* parent, const QString& text, int style, const QString& title);
