#pragma once

#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace reports {
class ReportControl;
}

// The report preview: renders the report of gReportTemplate (or the pedigree report of the print
// settings) at zoom 50, and offers paging, zoom, Print and Return, its only exit.
class Form1aa : public QDialog {
    Q_OBJECT
public:
    explicit Form1aa(QWidget* parent = nullptr);

    // Loads and renders before the window shows; when the report cannot be made the user is told why
    // and the window never opens.
    int exec() override;
    bool loadFailed() const { return loadFailed_; }

    void Form_Load();
    void Form_QueryUnload();

    QWidget* Toolbar1;
    QPushButton* cmdPrint;
    QPushButton* cmdReturn;
    QPushButton* cmdPrevious;
    QPushButton* cmdNext;
    QLineEdit* Text1;
    std::array<QPushButton*, 4> cmdZoom;
    reports::ReportControl* vsReport1;
    QLabel* Image1;
    qint16 CurrentPage = 0;

public slots:
    void cmdNext_Click();
    void cmdPrevious_Click();
    void cmdPrint_Click();
    void cmdReturn_Click();
    void cmdZoom_Click(int index);
    void vsReport1_SectionFormat(const QString& section);

public:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Renders with the tool-bar's buttons out of reach, so that neither Return nor a second Print can
    // disturb it; false when the report cannot be made (the user told why) or one is being rendered.
    bool render();

    bool loaded_ = false;
    bool loadFailed_ = false;
    bool unloaded_ = false;
};
