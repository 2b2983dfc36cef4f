#pragma once

#include "chart/ChartCells.h"
#include "chart/HiddenList.h"

#include <QIcon>
#include <QList>
#include <QMainWindow>
#include <array>

class DataSource;
class DataBoundList;
class LineControl;
class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolBar;

namespace chart {
struct WindowLayout;
}
namespace reports {
struct ChartSelection;
struct PedigreeSource;
} // namespace reports

// The main window, form1 (large layout) or form2 (small layout): one class, the layout given as data.
// Controls carry their design names as object names; a control of an array carries the array's name
// and its index in the property "index" (see control()).
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(bool large, QWidget* parent = nullptr);

    static constexpr int kUndoButton = 11; // the tool-bar's Undo Move button

    bool isLarge() const { return large_; }
    const chart::WindowLayout& layoutData() const { return *layout_; }

    // A control by its design name, and its index for a control of an array; nullptr when there is none.
    QWidget* control(const QString& name, int index = -1) const;
    // Tool-bar button by number, 1 to 13 (placeholder and separators included).
    QAction* TB1Button(int number) const { return tbButtons_.at(size_t(number)); }

    void Form_Load();
    // At every activation: the pointer back to normal; at the first of a run, the welcome window and
    // the backup warning after a migration.
    void Form_Activate();
    // At every unload, whatever its cause: every other window of the program is unloaded too.
    void Form_QueryUnload();
    void Populate();
    void LoadPic();
    void FindIndex();
    void CheckDups();
    void ChangeColor();
    void ChangeTextColor();
    void UndoMove();
    // Move to front: the named ancestor becomes the main horse, the horse it replaces goes into the
    // move history, and the Undo button is enabled. The action chooser's Move runs it.
    Q_INVOKABLE void moveToFront(const QString& name);
    // What an edit or a deletion did to the register.
    enum class Written {
        Yes,
        HorseGone, // the horse had no record under its name any more (told, nothing written)
        Failed     // a database error (shown) left the register as it was
    };
    // The edit of the horse dialog values written to the register, a new name carried through every
    // pedigree. When the horse is gone the user is told; the caller refills the chart.
    Written PedMain();
    // Deletes gName from all pedigrees and brings the chart up to date by gDeleteFrom ("txt" or
    // "ped"). When the horse is gone the user is told; the caller refills the chart.
    Written PedDelete();
    // Add New Horse's writing: the main box shows gName, Text1(2) gReg, and the horse record and its
    // companion record are appended in one transaction; raises a database error with nothing written.
    void AddNew();

    // Sets the main box's text and always runs its change handler, also for the text it already holds.
    // Every assignment of the main box goes through here.
    void setMainText(const QString& text);
    // The title line (large layout): "Pedigree of " and the name, its size by the name's length.
    void setTitleFor(const QString& name);

    // What the pedigree report prints: the chart, the hidden lists and the information panel.
    reports::PedigreeSource pedigreeSource() const;
    // Lets the pedigree report read the main window of gLayout (at every window's creation).
    static void installPedigreeReader();

    // The chart's cells as the controls hold them, and back.
    chart::ChartCells chartCells() const;
    void showChartCells(const chart::ChartCells& cells);

    DataSource* datAuto;
    DataSource* datSire;
    DataSource* datDam;

    QToolBar* TB1;
    QList<QIcon> ImageList1; // the tool-bar's images, numbered from 1 as list index + 1
    QWidget* sampleHolder;   // Picture4 (large) or Picture2 (small)
    QPushButton* cmdRemove;

    QWidget* chartSurface; // the chart container Picture1 (large) or the window's client area (small)
    QLineEdit* txtPed;
    std::array<QLineEdit*, 30> txt;
    std::array<QLineEdit*, 3> Text1;
    HiddenList Text2{0, 14};
    HiddenList Text3{1, 14};
    HiddenList Text4{0, 31};
    HiddenList Text5{0, 63};
    QLabel* lblhypo;
    DataBoundList* DBCombo1;
    DataBoundList* dbcboSire;
    DataBoundList* dbcboDam;
    DataBoundList* dbcboInsertSire;
    DataBoundList* dbcboInsertDam;

    QLabel* Image1;
    QFrame* infoPanel; // Picture3 (large) or Picture1 (small)
    std::array<QLabel*, 8> lblInfo;
    std::array<QLabel*, 9> Label{}; // the panel's captions Label1 to Label8; element 0 unused
    QLabel* lblAwards;
    QPushButton* cmdSetFocus;

    QLabel* lblPedTitle = nullptr; // large layout only
    LineControl* Line1;
    LineControl* Line3;
    LineControl* Line5;
    LineControl* Line6;
    LineControl* Line7;
    LineControl* Line8;
    std::array<LineControl*, 4> Line4;
    LineControl* Line2 = nullptr;        // large layout only
    std::array<LineControl*, 8> Line9{}; // large layout only

    QMenu* mnuSpace;
    QMenu* mnuFile;
    QMenu* mnuBloodlinery;
    QMenu* mnuPrint;
    QMenu* mnuCustomize;
    QMenu* mnuHelp;
    QAction* mnuBackup;
    QAction* mnuExit;
    QAction* mnuPedigree;
    QAction* mnuAdd;
    QAction* mnuHypo;
    QAction* mnuPrintProgenyAwards;
    QAction* mnuPrintPedigree;
    QAction* mnuPrintList;
    QAction* mnuColor;
    QAction* mnuTextColor;
    QAction* mnuReSet;
    QAction* mnuPedHelp;
    QAction* mnuAbout;

public slots:
    void txtPed_Change();
    void txt_GotFocus(int index);
    void Text1_GotFocus(int index);

    // Menu and tool-bar commands; adding, mating and printing come with their own work.
    void mnuBackup_Click();
    void mnuExit_Click();
    void mnuPedigree_Click();
    void mnuAdd_Click();
    void mnuHypo_Click();
    void mnuPrintProgenyAwards_Click();
    void mnuPrintPedigree_Click();
    void mnuPrintList_Click();
    void mnuColor_Click();
    void mnuTextColor_Click();
    void mnuReSet_Click();
    void mnuPedHelp_Click();
    void mnuAbout_Click();
    void TB1_ButtonClick(const QString& key);
    void cmdRemove_Click();

    // The horse list of Select A Horse.
    void DBCombo1_Change();
    void DBCombo1_Click(int Area);
    void DBCombo1_KeyDown(int& KeyCode);
    void DBCombo1_KeyPress(int& KeyAscii);
    void DBCombo1_MouseDown(int Button, int Shift, int X, int Y);

    // Mouse events of the chart, wired to their controls; their actions come with the editing and
    // pop-up work.
    void txt_Click(int index);
    void txtPed_Click();
    void txt_MouseMove(int index);
    void txtPed_MouseMove();
    void lblInfo_MouseMove(int index);
    void Form_MouseMove();
    void Form_MouseDown();

    // Hypothetical Matings: the sire and dam pickers over boxes 0 and 1.
    void dbcboSire_Change();
    void dbcboSire_Click(int area);
    void dbcboSire_KeyDown(int* keyCode, int shift);
    void dbcboSire_KeyPress(int* keyAscii);
    void dbcboSire_MouseDown(int button, int shift, int x, int y);
    void dbcboSire_MouseMove(int button, int shift, int x, int y);
    void dbcboDam_Change();
    void dbcboDam_Click(int area);
    void dbcboDam_KeyDown(int* keyCode, int shift);
    void dbcboDam_KeyPress(int* keyAscii);
    void dbcboDam_MouseDown(int button, int shift, int x, int y);
    void dbcboDam_MouseMove(int button, int shift, int x, int y);

    // Insert an existing horse: the pick lists that the ancestor-box click lays over the clicked box.
    void dbcboInsertSire_Change();
    void dbcboInsertSire_Click(int area);
    void dbcboInsertSire_KeyDown(int* keyCode, int shift);
    void dbcboInsertSire_KeyPress(int* keyAscii);
    void dbcboInsertSire_LostFocus();
    void dbcboInsertSire_MouseDown(int button, int shift, int x, int y);
    void dbcboInsertDam_Change();
    void dbcboInsertDam_Click(int area);
    void dbcboInsertDam_KeyDown(int* keyCode, int shift);
    void dbcboInsertDam_KeyPress(int* keyAscii);
    void dbcboInsertDam_LostFocus();
    void dbcboInsertDam_MouseDown(int button, int shift, int x, int y);

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildChart();
    void buildPanel();
    void buildMenus();
    void buildToolBar();
    LineControl* makeLine(const QString& name, int index, int x1, int y1, int x2, int y2);
    void setBoxText(QLineEdit* box, const QString& text);
    void connectPickers();
    void pickerClick(DataBoundList* picker);
    void connectInsertLists();
    // The pick of an insert list: the chosen name written as the sire (or dam) of gInsertIndex's child.
    void insertPick(DataBoundList* list, bool sire);
    void insertListClick(DataBoundList* list);
    // The awards pop-up of a horse, in the information panel's place.
    void showAwards(const QString& name);
    void scheduleActivate();
    // What the print commands read: boxes 0 and 1, the main box and whether a mating is shown.
    reports::ChartSelection printSelection() const;

    bool large_;
    const chart::WindowLayout* layout_;
    // The main horse's record as the last fill read it, for the panel and picture that follow it.
    QString fillMain_;
    QString fillPath_;
    QHash<QString, QVariant> fillRecord_;
    qint64 fillVersion_ = -1;
    bool loaded_ = false;
    bool activatePending_ = false;
    QWidget* client_;
    std::array<QAction*, 14> tbButtons_{};
};

// The main window of gLayout if it is loaded, else nullptr.
MainWindow* mainWindow();
// Loads (if need be) and shows the main window of gLayout, modelessly.
MainWindow* showMainWindow();
// Lets the splash and the backup window bring the main window up (windows::showMain).
void installMainWindowShower();
