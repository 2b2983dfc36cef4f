#pragma once

#include "platform/Services.h"

#include <QString>

namespace editing {

// Another running copy of the program renamed or deleted the horse while this one offered it.
inline void tellHorseGone(const QString& name) {
    services().msgBox(name + QStringLiteral(" is no longer in the register under that name: another copy of "
                                            "the program may have renamed or deleted it. Nothing was "
                                            "changed."),
                      mb::Exclamation, QStringLiteral("No Horse Record"));
}

} // namespace editing
