#pragma once

#include <QComboBox>
#include <QDialog>

class LineControl;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// A combo box that tells when its list is about to drop down, so that the list can be filled first.
class DropDownCombo : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    void showPopup() override;

signals:
    void dropDown();
};

// frmAddNew: the attributes of one horse, typed in or corrected. Its mode comes from gAdd ("Add": a
// sire or dam of gSubjectName), gEdit ("Edit") and gNew ("New"); OK returns the entries in the horse
// dialog values (gName, gReg, gRegNew, gSex, gBreed ... gAwards, gPicture), an empty entry as
// "Unknown"; Cancel sets gCancel to "Yes". It reads the register only to fill its two lists.
class HorseDialog : public QDialog {
    Q_OBJECT
public:
    explicit HorseDialog(QWidget* parent = nullptr);

    void Form_Load();
    void ChangeColor();
    void ChangeTextColor();

    void cmdOk_Click();
    void cmdCancel_Click();
    void cmdPicture_Click();
    void cmdDeletePicture_Click();
    void cboBreed_DropDown();
    void cboOwner_DropDown();
    void txtAwards_GotFocus();
    void txtAwards_LostFocus();

    QLabel* lblTitle;
    LineControl* Line1;
    QLabel* lblName;
    QLineEdit* txtName;
    QLabel* lblReg;
    QLineEdit* txtReg;
    QLabel* lblBreed;
    DropDownCombo* cboBreed;
    QLabel* lblColor;
    QLineEdit* txtColor;
    QLabel* lblOwner;
    DropDownCombo* cboOwner;
    QLabel* lblHeight;
    QLineEdit* txtHeight;
    QLabel* lblMarkings;
    QLineEdit* txtMarkings;
    QLabel* lblBirthdate;
    QLineEdit* txtBirthdate;
    QLabel* lblNickName;
    QLineEdit* txtNickName;
    QLabel* lblAward;
    QPlainTextEdit* txtAwards;
    QPushButton* cmdPicture;
    QLineEdit* txtPicture;
    QPushButton* cmdDeletePicture;
    QRadioButton* optMare;
    QRadioButton* optStallion;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;

    // "GotFocus" while the accomplishments box has the focus, "LostFocus" after it lost it.
    QString varNotes;

public slots:
    void reject() override; // Esc never cancels

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void unload();

    QString fileName_; // the picture dialog's file name: the last one chosen in this visit
};

// Loads the horse dialog and shows it modally; returns once OK or Cancel has unloaded it.
void showHorseDialog(QWidget* parent = nullptr);
