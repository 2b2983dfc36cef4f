#pragma once

#include <QDialog>

class LineControl;
class QLabel;
class QPushButton;

// AddEdit ("Edit Pedigree"): offers the edits that suit the clicked chart box, labelled with the
// horse's name, and records the choice in one action flag. Inputs gUnknown, gPedClick and gName are
// read when it loads; each button sets its flag and unloads it, so every visit starts afresh.
class ActionChooser : public QDialog {
    Q_OBJECT
public:
    explicit ActionChooser(QWidget* parent = nullptr);

    void Form_Load();
    void ChangeColor();
    void ChangeTextColor();

    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdInsert_Click();
    void cmdDelete_Click();
    void cmdFront_Click();
    void cmdUnknown_Click();
    void cmdCancel_Click();

    QLabel* Label1;
    LineControl* Line1;
    QPushButton* cmdAdd;
    QPushButton* cmdEdit;
    QPushButton* cmdInsert;
    QPushButton* cmdDelete;
    QPushButton* cmdFront;
    QPushButton* cmdUnknown;
    QPushButton* cmdCancel;
    QLabel* lblAdd;
    QLabel* lblEdit;
    QLabel* lblInsert;
    QLabel* lblDelete;
    QLabel* lblFront;
    QLabel* lblUnknown;
    QLabel* lblCancel;

public slots:
    void reject() override; // Esc chooses nothing

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void unload();
};

// Loads the action chooser and shows it modally; returns once one of its buttons has unloaded it.
void showActionChooser(QWidget* parent = nullptr);
