#include "platform/DataBoundList.h"
#include "platform/Colors.h"
#include "platform/DataSource.h"
#include "platform/ListRows.h"
#include "platform/Units.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace {

int buttonNumber(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

int shiftState(Qt::KeyboardModifiers modifiers) {
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
           (modifiers & Qt::AltModifier ? 4 : 0);
}

int buttonsState(Qt::MouseButtons buttons) {
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) |
           (buttons & Qt::MiddleButton ? 4 : 0);
}

// Styles that show the drop-down as a pop-up menu measure every row before opening it, which takes
// a visible while on a list of 100,000 horses; as a plain drop-down list only the shown rows count.
class ListStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// The open drop-down: scrolling up past the first row read reads the rows before it (a list opened on a
// name far down begins there).
class RowsView : public QListView {
public:
    RowsView(ListRows* rows, QWidget* parent) : QListView(parent), rows_(rows) {
        setUniformItemSizes(true);
        setVerticalScrollMode(ScrollPerItem);
        connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
            if (value == verticalScrollBar()->minimum() && rows_->hasRowsBefore() && !rows_->changing() &&
                isVisible()) {
                const int added = rows_->fetchBefore();
                verticalScrollBar()->setValue(value + added);
            }
        });
    }

private:
    ListRows* rows_;
};

} // namespace

DataBoundList::DataBoundList(QWidget* parent) : QComboBox(parent), model_(new ListRows(this)) {
    setModel(model_);
    auto* style = new ListStyle;
    style->setParent(this);
    setStyle(style);
    // Long lists: uniform rows, and rows read only as they are shown, keep filling and opening instant.
    setView(new RowsView(model_, this));
    // After the drop-down's own filter, so that this one sees the keys first.
    view()->installEventFilter(this);
    view()->parentWidget()->installEventFilter(this);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMaxVisibleItems(12);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    connect(this, qOverload<int>(&QComboBox::activated), this, &DataBoundList::onActivated);
}

void DataBoundList::setDataSource(DataSource* source, const QString& listField) {
    if (source_)
        disconnect(source_, nullptr, this, nullptr);
    source_ = source;
    field_ = listField;
    if (source_) {
        source_->addField(listField);
        connect(source_, &DataSource::refreshed, this, &DataBoundList::reloadRows);
    }
    const QSignalBlocker blocker(this);
    model_->setSource(source_, field_);
}

void DataBoundList::setText(const QString& text) {
    text_ = text;
    update();
    emit changed();
}

void DataBoundList::Refresh() {
    update();
}

void DataBoundList::setBackColor(long colour) {
    QPalette p = palette();
    p.setColor(QPalette::Base, colors::toQColor(colour));
    p.setColor(QPalette::Button, colors::toQColor(colour));
    setPalette(p);
}

void DataBoundList::setForeColor(long colour) {
    QPalette p = palette();
    p.setColor(QPalette::Text, colors::toQColor(colour));
    p.setColor(QPalette::ButtonText, colors::toQColor(colour));
    setPalette(p);
}

void DataBoundList::reloadRows() {
    // The shown text stays as it is; the rows are only what the popup offers.
    const QSignalBlocker blocker(this);
    model_->reload();
}

void DataBoundList::showPopup() {
    if (source_) {
        try {
            source_->ensureLoaded();
        } catch (...) {
            // An unreadable file leaves the list as it was.
        }
    }
    const QSignalBlocker blocker(this);
    // The drop-down opens on the shown text's row, or at the first row when it is none.
    const int row = model_->rowOf(text_);
    if (row < 0 && model_->hasRowsBefore())
        model_->reload();
    setCurrentIndex(row);
    QComboBox::showPopup();
}

void DataBoundList::onActivated(int index) {
    if (index < 0 || index >= model_->rowCount())
        return;
    setText(model_->index(index).data().toString());
    emit clicked(ListArea);
}

void DataBoundList::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText = text_;
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

bool DataBoundList::discarded(QKeyEvent* event) {
    int keyCode = event->key();
    emit keyDown(&keyCode, shiftState(event->modifiers()));
    if (keyCode == 0)
        return true;
    return !event->text().isEmpty() && discardedCharacter(event->text().at(0));
}

bool DataBoundList::discardedCharacter(QChar typed) {
    if (!typed.isPrint())
        return false;
    int ascii = typed.unicode();
    emit keyPress(&ascii);
    return ascii == 0;
}

void DataBoundList::keyPressEvent(QKeyEvent* event) {
    if (discarded(event)) {
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

bool DataBoundList::eventFilter(QObject* watched, QEvent* event) {
    // Keys go to the open drop-down's rows, and those they leave on to the drop-down itself, which
    // takes keys only when its rows lack the focus.
    QWidget* const dropDown = view()->parentWidget();
    if (watched != view() && (watched != dropDown || dropDown->focusWidget() == view()))
        return QComboBox::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // The drop-down would pick on Enter, and close on Alt+Down or F4, already here; the key comes on
        // as a press instead, where the handlers see it.
        event->accept();
        return true;
    case QEvent::KeyPress:
        return dropDownKey(static_cast<QKeyEvent*>(event));
    case QEvent::InputMethod: {
        // A character composed by an input method is typed as well.
        const QString typed = static_cast<QInputMethodEvent*>(event)->commitString();
        return !typed.isEmpty() && discardedCharacter(typed.at(0));
    }
    default:
        return QComboBox::eventFilter(watched, event);
    }
}

bool DataBoundList::dropDownKey(QKeyEvent* event) {
    // Escape closes the open drop-down without a pick, whatever the handlers do with the other keys.
    if (event->key() == Qt::Key_Escape) {
        hidePopup();
        return true;
    }
    if (discarded(event))
        return true;
    // A key the handlers let through does what it does in any drop-down.
    switch (event->key()) {
    case Qt::Key_Enter:
    case Qt::Key_Return: {
        const int row = view()->currentIndex().row();
        hidePopup();
        if (row >= 0)
            emit activated(row);
        return true;
    }
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (!(event->modifiers() & Qt::AltModifier))
            return false;
        [[fallthrough]];
    case Qt::Key_F4:
        hidePopup();
        return true;
    default:
        return false;
    }
}

void DataBoundList::wheelEvent(QWheelEvent* event) {
    // Turning the wheel over a closed list would pick a row; only a deliberate pick counts.
    event->ignore();
}

void DataBoundList::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    emit mouseDown(buttonNumber(event->button()), shiftState(event->modifiers()), units::twips(at.x()),
                   units::twips(at.y()));
    // The left button opens the closed list: its click comes first, so that the rows its handler
    // reads again are the ones that open.
    if (event->button() == Qt::LeftButton && !view()->isVisible()) {
        QStyleOptionComboBox option;
        initStyleOption(&option);
        const QStyle::SubControl part =
            style()->hitTestComplexControl(QStyle::CC_ComboBox, &option, at, this);
        emit clicked(part == QStyle::SC_ComboBoxArrow ? ButtonArea : TextArea);
    }
    QComboBox::mousePressEvent(event);
}

void DataBoundList::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    emit mouseMoved(buttonsState(event->buttons()), shiftState(event->modifiers()), units::twips(at.x()),
                    units::twips(at.y()));
    QComboBox::mouseMoveEvent(event);
    // The move is the list's own: the surface below must not take it as a move over the background.
    event->accept();
}

void DataBoundList::focusOutEvent(QFocusEvent* event) {
    QComboBox::focusOutEvent(event);
    // The list's own drop-down opening, or another window coming to the front, moves the focus to no
    // other control of this window.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        emit lostFocus();
}
