// Move to front and its undo: an ancestor becomes the main horse, and the Undo button walks back.

#include "chart/MainWindow.h"
#include "editing/MoveHistory.h"
#include "shared/Globals.h"

#include <QAction>
#include <QLineEdit>

void MainWindow::moveToFront(const QString& name) {
    editing::recordMove(txtPed->text());
    tbButtons_[kUndoButton]->setEnabled(true);
    setMainText(name);
}

void MainWindow::UndoMove() {
    const std::optional<QString> previous = editing::takeNewestMove();
    if (!previous)
        return; // the button is disabled whenever the history is empty
    // The stored name as it stands: neither the chart mode nor the horse's record is looked at.
    setMainText(*previous);
    CheckDups();
    if (gMoveCount == 0)
        tbButtons_[kUndoButton]->setEnabled(false);
}
