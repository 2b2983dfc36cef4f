/*
 * Supplies the one shared ChartDialogs, wired to the real chooser and horse dialog.
 */
#include "editing/ChartDialogs.h"
#include "editing/ActionChooser.h"
#include "editing/HorseDialog.h"

namespace editing {

ChartDialogs& chartDialogs() {
    static ChartDialogs dialogs{showActionChooser, showHorseDialog};
    return dialogs;
}

} // namespace editing
