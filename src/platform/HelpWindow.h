#pragma once

#include <QWidget>

class QTextBrowser;

// The program's help: its HTML help file in a browser window, opened at the contents page.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Shows the file at its contents page (the anchor "contents", at the top of the file).
    void showContents(const QString& helpFile);

    QTextBrowser* browser() const { return browser_; }

private:
    QTextBrowser* browser_;
};

// Opens the help window, or brings the open one forward, at the contents page of the file.
HelpWindow* showHelpWindow(const QString& helpFile);
