#pragma once

#include <QWidget>

class Animation;
class QPlainTextEdit;

// frmWait: stands on the screen while a pedigree report is prepared. It disables the main window,
// plays its clip and opens the report preview once it is shown; the preview unloads it when the
// report is rendered.
class WaitWindow : public QWidget {
    Q_OBJECT
public:
    explicit WaitWindow(QWidget* parent = nullptr);

    void Form_Load();
    // Opens the report preview. Runs once, just after the window is first shown.
    void Animation1_GotFocus();

    QPlainTextEdit* txtWait;
    Animation* Animation1;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool previewStarted_ = false;
};

namespace reports {

// Loads the wait window and shows it modelessly (the print options' Preview).
WaitWindow* showWaitWindow();

} // namespace reports
