// The awards pop-up over the chart's names and the tool tips of the information panel's values.

#include "chart/HoverRules.h"
#include "chart/MainWindow.h"
#include "chart/WindowLayout.h"
#include "database/Records.h"
#include "platform/Services.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTextDocument>

void MainWindow::showAwards(const QString& name) {
    lblAwards->show();
    infoPanel->hide();
    try {
        // A name without a record has no accomplishments: the last horse's would read as this one's.
        lblAwards->setText(chart::awardsOf(name).value_or(QString()));
    } catch (const db::DbError& e) {
        showErrorBox(e.number(), e.description());
    }
}

void MainWindow::txt_MouseMove(int index) {
    const QString name = txt[size_t(index)]->text();
    if (name.isEmpty() || name == records::kUnknown)
        return;
    showAwards(name);
}

void MainWindow::txtPed_MouseMove() {
    const QString name = txtPed->text();
    if (name.isEmpty() || name == records::kUnknown)
        return;
    showAwards(name);
}

void MainWindow::Form_MouseMove() {
    lblAwards->hide();
    infoPanel->show();
}

void MainWindow::lblInfo_MouseMove(int index) {
    QLabel* value = lblInfo[size_t(index)];
    // A short value clears the tip, so that it never shows an earlier horse's text.
    const QString tip = chart::valueToolTip(value->text(), layout_->toolTipThreshold, layout_->toolTipCut);
    // A tool tip takes a text that might be markup as markup: such a value goes in escaped, so that it
    // shows as stored.
    value->setToolTip(Qt::mightBeRichText(tip)
                          ? QStringLiteral("<p style='white-space:pre'>%1</p>").arg(tip.toHtmlEscaped())
                          : tip);
}
