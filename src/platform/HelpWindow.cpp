/*
 * Keeps a single help window: an open one with its object name is reused, and a new one is made
 * otherwise. It shows the HTML help file at its "contents" anchor, or a message naming the file
 * when the file cannot be read. Closing the window deletes it.
 */
#include "platform/HelpWindow.h"
#include "platform/Windows.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {
const QString kName = QStringLiteral("frmHelp");
}

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window), browser_(new QTextBrowser(this)) {
    // Named, so that closing the main window unloads it with every other window.
    setObjectName(kName);
    // Deleted on close, so the next showHelpWindow finds no window and makes a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Bloodlinery Help"));
    browser_->setObjectName(QStringLiteral("browser"));
    // Links outside the file open in the system's browser rather than in this window.
    browser_->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    resize(680, 560);
}

void HelpWindow::showContents(const QString& helpFile) {
    const QFileInfo info(helpFile);
    if (!info.isFile() || !info.isReadable()) {
        browser_->setSource(QUrl());
        browser_->setHtml(
            QStringLiteral("<p>The help file %1 cannot be found.</p>").arg(helpFile.toHtmlEscaped()));
        return;
    }
    QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
    // The fragment makes the browser scroll to the "contents" anchor.
    url.setFragment(QStringLiteral("contents"));
    // The file's name does not say that it is HTML, so say it here.
    browser_->setSource(url, QTextDocument::HtmlResource);
}

HelpWindow* showHelpWindow(const QString& helpFile) {
    auto* window = qobject_cast<HelpWindow*>(windows::find(kName));
    if (!window)
        window = new HelpWindow;
    window->showContents(helpFile);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}
