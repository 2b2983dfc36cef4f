#pragma once

#include "reports/PedigreeFields.h"

#include <QDialog>
#include <array>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTemporaryDir;

namespace reports {
class ReportControl;
}

// The report preview: renders the report of gReportTemplate (or the pedigree report of the print
// settings) at zoom 50, and offers paging, zoom, Print and Return, its only exit.
class Form1aa : public QDialog {
    Q_OBJECT
public:
    explicit Form1aa(QWidget* parent = nullptr);
    ~Form1aa() override;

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

    // The pedigree report's field families and the picture's fit, run by the section handler.
    void GeneralInfo();
    void RegInfo();
    void AchieveInfo();
    void PedNames();
    void SizePic();
    void SizePic6();
    // The copy of the horse's picture that the report shows: in a folder of this preview's own, made
    // at the first "Detail" that places a picture and removed when the preview unloads; "" before.
    QString horsePicFile() const { return horsePic_; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Renders with the tool-bar's buttons out of reach, so that neither Return nor a second Print can
    // disturb it; false when the report cannot be made (the user told why) or one is being rendered.
    bool render();

    void fitHorsePic(float boxWidth, float boxHeight);
    reports::FieldSetter fieldSetter();

    reports::PedigreeSource source_; // the main window as the section being formatted found it
    std::unique_ptr<QTemporaryDir> picFolder_;
    QString horsePic_;
    bool loaded_ = false;
    bool loadFailed_ = false;
    bool unloaded_ = false;
};
