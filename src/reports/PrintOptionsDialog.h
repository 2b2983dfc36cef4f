#pragma once

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// frmPrint: sets up a pedigree report. It loads its choices from the options record at every load and
// stores them again on Preview and on Close, its only two ways out; Preview hands them to the report
// through the print settings and starts the report through the wait window.
class PrintOptionsDialog : public QDialog {
    Q_OBJECT
public:
    explicit PrintOptionsDialog(QWidget* parent = nullptr);

    void Form_Load();
    // Corrects the copies and generations shown, then stores the choices; raises db::DbError.
    void SavePrint();

    void cmdPreview_Click();
    void cmdPrint_Click();
    void cboGen_Click();
    void cboGen_KeyDown(int& KeyCode);
    void cboGen_KeyPress(int& KeyAscii);
    void optPortrait_Click();
    void optLandScape_Click();

    QLabel* lblOptions;
    QWidget* Line1;
    QGroupBox* Frame1;
    std::array<QRadioButton*, 2> optQuality;
    QCheckBox* chkColor;
    QGroupBox* frmFields;
    QCheckBox* chkAwards;
    QCheckBox* chkReg;
    QCheckBox* chkPicture;
    QCheckBox* chkGeneral;
    QLineEdit* txtCopies;
    QLabel* Label1;
    QComboBox* cboGen;
    QLabel* lblGenerations;
    QGroupBox* frmOrientation;
    QLabel* picOrientation;
    QRadioButton* optPortrait;
    QRadioButton* optLandScape;
    QPushButton* cmdPreview;
    QPushButton* cmdPrint;

public slots:
    void reject() override; // Esc does not leave without saving

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showOrientationIcon(const QString& name);
    void enableColourAndPicture(bool enable);
};

namespace reports {

// Opens the print options modally over the main window and returns when they are left; nothing when
// they are already shown.
void openFrmPrint(QWidget* mainWindow);

} // namespace reports
