/*
 * Builds a fixed-size welcome dialog centred on the primary screen. It holds a scaled title, a
 * wrapped guide text, a do-not-show-again check box and an OK button. OK writes the check box's
 * state to the options table's firstime field, then accepts the dialog even when that write fails.
 * Escape, reject() and window-system closes are all swallowed, so OK is the only way to end it.
 * showWelcomeWindow runs the dialog modally on the stack, so it is destroyed as soon as exec
 * returns.
 */
#include "startup/WelcomeWindow.h"
#include "database/Records.h"
#include "platform/DesignFonts.h"
#include "platform/FitText.h"
#include "platform/Services.h"
#include "platform/Units.h"
#include "platform/WindowHints.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

WelcomeWindow::WelcomeWindow(QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      Label2(new QLabel(this)), Label1(new QLabel(this)), Check1(new QCheckBox(this)),
      cmdOk(new QPushButton(QStringLiteral("OK"), this)) {
    setObjectName(QStringLiteral("frmFirst"));
    windowhints::titleBarOnly(this);
    setWindowTitle(QStringLiteral("Welcome"));
    setFixedSize(units::size(6615, 4455));
    // Centred once, on the primary screen's full geometry; with no primary screen the window keeps
    // its default position.
    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->geometry().center() - rect().center());

    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(fonts::msSansSerif(24, true, true));
    Label2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label2->setStyleSheet(QStringLiteral("color: #0000ff"));
    Label2->setText(QStringLiteral("Welcome to Bloodlinery."));
    Label2->setGeometry(units::rect(120, 120, 6375, 615));
    // Called only after both the text and the geometry are set, since it takes the widget and its
    // text together.
    fitFontToWidget(Label2, Label2->text());

    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(fonts::systemBold());
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setText(QStringLiteral(
        "You can not hurt Bloodlinery by playing. Try doing the following, hold the mouse cursor over each "
        "icon, a pop-up box will appear telling you what the icon is used for. Hold the mouse cursor over "
        "any "
        "horse's name and a pop-up box will appear with that horse's accomplishments and awards. Click on a "
        "horse's name and a window will appear giving you several options, Edit/Insert/Delete/Move/Add, "
        "review each option. Most of all have Fun! Bloodlinery is very intuitive and fun to use, if you have "
        "any questions please refer to the help section where most, if not all, or your questions will be "
        "answered."));
    Label1->setGeometry(units::rect(120, 840, 6375, 2535));
    fitFontToWidget(Label1, Label1->text(), Qt::TextWordWrap);

    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setFont(fonts::systemBold());
    Check1->setText(QStringLiteral("Do not show this window again."));
    Check1->setGeometry(units::rect(120, 3720, 3495, 495));
    fitFontToWidget(Check1, Check1->text(), 0, 24); // room for the box itself

    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setFont(fonts::systemBold());
    cmdOk->setGeometry(units::rect(4920, 3720, 1215, 495));
    // The button's only handler; it is also the only path that ends exec() with accept().
    connect(cmdOk, &QPushButton::clicked, this, &WelcomeWindow::cmdOk_Click);
}

void WelcomeWindow::cmdOk_Click() {
    try {
        db::Database database = records::openDatabase();
        db::Recordset options = database.openTable(records::kOptions);
        options.edit();
        // The value runs against the box: checked (do not show again) stores "No", unchecked
        // stores "Yes".
        options.setField(QStringLiteral("firstime"),
                         Check1->isChecked() ? QStringLiteral("No") : QStringLiteral("Yes"));
        // update() writes the edited row; the recordset is closed before the database that opened
        // it.
        options.update();
        options.close();
        database.close();
    } catch (const db::DbError& e) {
        // The choice is lost for this run, but the window must still close: OK is its only way out,
        // and it stands modally before the main window.
        showErrorBox(e.number(), e.description());
    }
    // Reached both after a successful write and after the error box.
    accept();
}

// Left empty so Esc, and any other path through reject(), keeps the window open.
void WelcomeWindow::reject() {}

// No control box: the window system's close does nothing.
void WelcomeWindow::closeEvent(QCloseEvent* event) {
    // Spontaneous close events come from the window system and are ignored; a close() called from
    // code is still accepted.
    if (event->spontaneous())
        event->ignore();
    else
        event->accept();
}

void showWelcomeWindow(QWidget* parent) {
    // On the stack: exec() blocks until OK accepts, and the window is destroyed on return.
    WelcomeWindow window(parent);
    window.exec();
}
