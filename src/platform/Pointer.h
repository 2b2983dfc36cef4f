#pragma once

// The screen's mouse pointer: the hourglass during long operations, normal otherwise. A state, as the
// program sets it, not a stack: normal ends every hourglass at once.
namespace pointer {

void hourglass();
void normal();
bool isHourglass();

// The hourglass for the length of a scope: normal again however the scope is left.
class Hourglass {
public:
    Hourglass() { hourglass(); }
    ~Hourglass() { normal(); }
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;
};

} // namespace pointer
