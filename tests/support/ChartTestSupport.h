#pragma once

#include <QColor>
#include <QList>
#include <QPair>
#include <QSize>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>

class DataBoundList;
class MainWindow;
class QComboBox;
class QLabel;
class QLineEdit;

// The main window loaded (Form_Load run) but not shown.
std::unique_ptr<MainWindow> loadedWindow(bool large = true);
// The main window of an activated copy, shown (at `size`, when given) and exposed.
std::unique_ptr<MainWindow> shownWindow(bool large, QSize size = QSize());

// The texts of the chart's thirty boxes, in box order.
QStringList texts(const std::array<QLineEdit*, 30>& boxes);
QStringList texts(const MainWindow& w);
// Thirty box texts: all `fill`, but for the boxes given.
QStringList boxes(const QString& fill, const QList<QPair<int, QString>>& except);

// The boxes whose background is `colour`, in box order.
QList<int> boxesOfColour(const MainWindow& w, const QColor& colour);
// The boxes painted in the repeat colour.
QList<int> yellowBoxes(const MainWindow& w);

// The texts of a list's rows, as far as it has read them.
QStringList items(const QComboBox* list);
// A pick as the user makes it: the row of that name chosen in the open list.
void pick(DataBoundList* list, const QString& name);

// The text a label draws: its text as written where it takes it as plain text (as it does one that
// cannot be markup), else the text of the markup.
QString shownText(const QLabel* label);
// The tool tip on show now, shown as its label draws it; "" when none shows.
QString shownToolTip();
