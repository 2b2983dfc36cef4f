/*
 * Helpers for the chart tests. They build a MainWindow either loaded or shown, read back the texts
 * and background colours of its thirty boxes, and build the expected box lists. They also pick
 * list rows as a user would, and read the text that a label or the visible tool tip draws.
 */
#include "ChartTestSupport.h"
#include "chart/MainWindow.h"
#include "platform/DataBoundList.h"
#include "platform/DataSource.h"
#include "shared/Globals.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTextDocument>

std::unique_ptr<MainWindow> loadedWindow(bool large) {
    auto w = std::make_unique<MainWindow>(large);
    w->Form_Load();
    return w;
}

std::unique_ptr<MainWindow> shownWindow(bool large, QSize size) {
    // Set before construction, so the window is built as that of an activated copy.
    gActivated = QStringLiteral("Yes");
    auto w = std::make_unique<MainWindow>(large);
    // The default QSize is invalid, which leaves the window at its own size.
    if (size.isValid())
        w->resize(size);
    w->show();
    // A window that never becomes exposed only raises a warning; it is still returned.
    if (!QTest::qWaitForWindowExposed(w.get()))
        qWarning("main window not exposed");
    return w;
}

QStringList texts(const std::array<QLineEdit*, 30>& boxes) {
    QStringList out;
    for (const QLineEdit* box : boxes)
        out << box->text();
    return out;
}

QStringList texts(const MainWindow& w) {
    return texts(w.txt);
}

QStringList boxes(const QString& fill, const QList<QPair<int, QString>>& except) {
    QStringList out(30, fill);
    // Overwrites the listed indices, so boxes("", {{0, "A"}}) gives "A" followed by 29 empty
    // texts.
    for (const auto& [index, text] : except)
        out[index] = text;
    return out;
}

QList<int> boxesOfColour(const MainWindow& w, const QColor& colour) {
    QList<int> out;
    for (int i = 0; i < 30; ++i) {
        // The Base palette role is the box's background.
        if (w.txt[size_t(i)]->palette().color(QPalette::Base) == colour)
            out << i;
    }
    return out;
}

QList<int> yellowBoxes(const MainWindow& w) {
    return boxesOfColour(w, QColor(0xFF, 0xFF, 0x80)); // &H80FFFF
}

QStringList items(const QComboBox* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->itemText(i);
    return out;
}

void pick(DataBoundList* list, const QString& name) {
    // Loads the source first, so findText searches every row and not only those read so far.
    list->dataSource()->ensureLoaded();
    const int row = list->findText(name);
    QVERIFY2(row >= 0, qPrintable(name));
    // Emits activated as a user's pick would, instead of just setting the current index.
    emit list->activated(row);
}

QString shownText(const QLabel* label) {
    // AutoText counts as plain when mightBeRichText finds that the text cannot be markup.
    const bool plain = label->textFormat() == Qt::PlainText ||
                       (label->textFormat() == Qt::AutoText && !Qt::mightBeRichText(label->text()));
    if (plain)
        return label->text();
    QTextDocument markup;
    markup.setHtml(label->text());
    return markup.toPlainText();
}

QString shownToolTip() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // A tool tip shows as a top-level QTipLabel; the first visible one is read.
        if (w->inherits("QTipLabel") && w->isVisible())
            return shownText(qobject_cast<QLabel*>(w));
    }
    return QString();
}
