#pragma once

#include <QString>

namespace typed {

// What a single-line entry keeps of one change the user made to it, from the text before the change to
// the text after it. In the text the change brought in, a line break or a tab becomes a blank and every
// other control character is dropped; and when the entry has a limit (above 0), the text brought in is
// cut, never inside a character as the user sees it (an emoji, a letter with its accents), so that the
// entry holds at most `limit` such characters. What stood in the entry before the change stays whole,
// also when it is longer than the limit. `cursor` receives the position after what was kept.
QString keptText(const QString& before, const QString& after, int limit, int* cursor = nullptr);

// The number of characters as the user sees them.
int characterCount(const QString& text);

} // namespace typed
