#pragma once

#include <QComboBox>

class DataSource;
class ListRows;

// A drop-down list fed by a data source. It shows any text the program gives it (prompts that are no
// row included), raises changed() for every change of that text, from a pick or from code, and
// clicked() with where the list was clicked: on a press that opens the list, before its rows show (so
// that a handler's refresh is what the user sees), and on a pick after changed(). Keys, typed into the
// closed list or its open drop-down, pass through keyDown/keyPress; a handler that sets the key to 0
// discards it, so that it neither opens the list nor moves its row nor picks. Escape closes the open
// drop-down without a pick. lostFocus() comes when the focus moves to another control, not when the
// list's own drop-down opens. Its rows are read as its drop-down shows them.
class DataBoundList : public QComboBox {
    Q_OBJECT
public:
    // Where a click came: the drop-down button, the shown text, or a row of the open list (a pick).
    enum Area { ButtonArea = 0, TextArea = 1, ListArea = 2 };

    explicit DataBoundList(QWidget* parent = nullptr);

    void setDataSource(DataSource* source, const QString& listField);
    DataSource* dataSource() const { return source_; }

    QString text() const { return text_; }
    void setText(const QString& text);

    // Repaints the list (its rows follow its data source's refreshes).
    void Refresh();

    void setBackColor(long colour);
    void setForeColor(long colour);

    bool RightButtonFlag = false;

signals:
    void changed();
    void clicked(int area);
    void keyDown(int* keyCode, int shift);
    void keyPress(int* keyAscii);
    void mouseDown(int button, int shift, int x, int y);
    void mouseMoved(int button, int shift, int x, int y);
    void lostFocus();

public:
    void showPopup() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Raise keyDown (and keyPress for a character); true when a handler discarded the key.
    bool discarded(QKeyEvent* event);
    bool discardedCharacter(QChar typed);
    // A key pressed in the open drop-down; true when it is used up.
    bool dropDownKey(QKeyEvent* event);
    void reloadRows();
    void onActivated(int index);

    DataSource* source_ = nullptr;
    QString field_;
    QString text_;
    ListRows* model_;
};
