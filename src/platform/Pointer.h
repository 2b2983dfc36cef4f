#pragma once

// The screen's mouse pointer: the hourglass during long operations, normal otherwise. A state, as the
// program sets it, not a stack: normal ends every hourglass at once.
namespace pointer {

void hourglass();
void normal();
bool isHourglass();

} // namespace pointer
