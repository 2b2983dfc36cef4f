#pragma once

#include <QMainWindow>

class DataSource;
class DataBoundList;

// The main window, form1 (large layout) or form2 (small layout): one class, the layout given as data.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(bool large, QWidget* parent = nullptr);

    bool isLarge() const { return large_; }

    void Form_Load();

    DataSource* datAuto;
    DataSource* datSire;
    DataSource* datDam;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool large_;
    bool loaded_ = false;
};

// The main window of gLayout if it is loaded, else nullptr.
MainWindow* mainWindow();
// Loads (if need be) and shows the main window of gLayout, modelessly.
MainWindow* showMainWindow();
