#include "editing/HorseDialog.h"
#include "chart/ControlColors.h"
#include "chart/LineControl.h"
#include "database/NameKey.h"
#include "database/Records.h"
#include "platform/DesignFonts.h"
#include "platform/FitText.h"
#include "platform/Pointer.h"
#include "platform/Services.h"
#include "platform/TypedText.h"
#include "platform/Units.h"
#include "platform/WindowHints.h"
#include "shared/Globals.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSet>
#include <QStyledItemDelegate>
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

const QString kUnknown = QStringLiteral("Unknown");
const QString kCrLf = QStringLiteral("\r\n");

const QStringList kBuiltInBreeds = {QStringLiteral("American Paint Horse"),
                                    QStringLiteral("Appaloosa"),
                                    QStringLiteral("Arabian"),
                                    QStringLiteral("Icelandic"),
                                    QStringLiteral("Miniature"),
                                    QStringLiteral("Morgan"),
                                    QStringLiteral("Norwegian Fjord"),
                                    QStringLiteral("Peruvian Paso"),
                                    QStringLiteral("Pinto"),
                                    QStringLiteral("Quarter Horse"),
                                    QStringLiteral("Tennessee Walking Horse")};

// The design's filter, description and patterns, in the form the file dialog takes.
const QString kPictureFilter =
    QStringLiteral("(*.bmp;*.ico;*.jpg;*.gif;*.wmf) (*.bmp *.ico *.jpg *.gif *.wmf)");

// A sorted list orders as names do everywhere in the program ("Ägyptischer Araber" among the A's),
// and texts of one key by their exact spelling, so that the order never depends on the reading order.
void sortAsNames(QStringList& texts) {
    std::vector<std::pair<QByteArray, QString>> keyed;
    keyed.reserve(std::size_t(texts.size()));
    for (const QString& text : std::as_const(texts))
        keyed.emplace_back(db::nameKey(text), text);
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first)
            return a.first < b.first;
        return a.second.compare(b.second, Qt::CaseSensitive) < 0;
    });
    for (qsizetype i = 0; i < texts.size(); ++i)
        texts[i] = std::move(keyed[std::size_t(i)].second);
}

// A single-line box keeps no control character and its limit of characters, both for what the user
// types or pastes only: a stored value loaded into it stays whole.
void ruleTyping(QLineEdit* box, int limit) {
    auto last = std::make_shared<QString>(box->text());
    QObject::connect(box, &QLineEdit::textEdited, box, [box, limit, last](const QString& after) {
        int cursor = 0;
        const QString kept = typed::keptText(*last, after, limit, &cursor);
        *last = kept;
        if (kept != after) {
            box->setText(kept);
            box->setCursorPosition(cursor);
        }
    });
    QObject::connect(box, &QLineEdit::textChanged, box, [box, last] { *last = box->text(); });
}

// The texts of a drop-down list. A row shows its text on one line, a line break as a blank, as the
// box shows it once picked; so every row is one line high and the list lays out at once, however many
// rows it has, without measuring each. A pick gives the text itself, whole.
class ListTexts : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : int(texts_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= texts_.size())
            return {};
        const QString& text = texts_.at(index.row());
        if (role == Qt::EditRole)
            return text;
        if (role == Qt::DisplayRole) {
            QString line = text;
            for (QChar& c : line) {
                if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::LineSeparator ||
                    c == QChar::ParagraphSeparator)
                    c = QLatin1Char(' ');
            }
            return line;
        }
        return {};
    }

    const QStringList& texts() const { return texts_; }
    void append(const QStringList& more) {
        if (more.isEmpty())
            return;
        beginInsertRows(QModelIndex(), int(texts_.size()), int(texts_.size() + more.size() - 1));
        texts_ += more;
        endInsertRows();
    }
    void replace(const QStringList& all) {
        beginResetModel();
        texts_ = all;
        endResetModel();
    }

private:
    QStringList texts_;
};

// The rows of a list are all as tall as one (the view measures a single row of a long list), so each
// is given the height of a line that holds the scripts whose fonts stand tallest: a row in any of them
// shows whole, whichever fonts the machine has for it.
class RowHeight : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        QStyleOptionViewItem tallest = option;
        initStyleOption(&tallest, index);
        tallest.text = QString::fromUtf8("ÅÉỴ̀gjpqy مزرعة अश्व ฎุ้ 雪風 ð");
        const QWidget* widget = option.widget;
        const QStyle* style = widget ? widget->style() : QApplication::style();
        size.setHeight(
            std::max(size.height(),
                     style->sizeFromContents(QStyle::CT_ItemViewItem, &tallest, QSize(), widget).height()));
        return size;
    }
};

ListTexts* listTexts(QComboBox* combo) {
    return static_cast<ListTexts*>(combo->model());
}

// Adds each stored value that the list does not hold yet, compared exactly: at its sorted place or at
// the end in the order read; keeps what is typed in the box. Values without text are left out: a list
// holds texts only.
void addStored(QComboBox* combo, const QString& column, bool sorted) {
    const QString typed = combo->currentText();
    db::Database database = records::openDatabase();
    const QStringList stored = database.readDistinct(records::kPedigree, column);
    database.close();
    ListTexts* list = listTexts(combo);
    QStringList held = list->texts();
    QSet<QString> seen(held.cbegin(), held.cend());
    QStringList added;
    for (const QString& value : stored) {
        if (!seen.contains(value)) {
            seen.insert(value);
            added << value;
        }
    }
    if (added.isEmpty())
        return;
    if (sorted) {
        held += added;
        sortAsNames(held);
        list->replace(held);
    } else {
        list->append(added);
    }
    if (combo->currentText() != typed)
        combo->setEditText(typed);
}

} // namespace

void DropDownCombo::showPopup() {
    emit dropDown();
    QComboBox::showPopup();
}

HorseDialog::HorseDialog(QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("frmAddNew"));
    windowhints::titleBarOnly(this);
    setFixedSize(units::size(6540, 6570));
    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->geometry().center() - rect().center());
    setFont(fonts::systemBold());

    lblTitle = new QLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblTitle->setTextFormat(Qt::PlainText); // it quotes a name, never markup
    lblTitle->setGeometry(units::rect(360, 120, 6015, 255));
    Line1 = new LineControl(240, 480, 6360, 480, this);
    Line1->setObjectName(QStringLiteral("Line1"));

    auto caption = [this](const char* name, const char* text, int boxTop) {
        auto* l = new QLabel(QString::fromLatin1(text), this);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(units::rect(360, boxTop + 120, 1455, 360));
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        fitFontToWidget(l, l->text());
        return l;
    };
    auto box = [this](const char* name, int top, int maxLength, const char* tip) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setGeometry(units::rect(1920, top, 4335, 360));
        ruleTyping(e, maxLength);
        if (tip)
            e->setToolTip(QString::fromLatin1(tip));
        return e;
    };
    auto combo = [this](const char* name, int top) {
        auto* c = new DropDownCombo(this);
        c->setObjectName(QString::fromLatin1(name));
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        // What the user types is kept as typed: no completion of a prefix from the list, and no
        // list entry of other letter case taken in its place on leaving the box.
        c->setCompleter(nullptr);
        c->setModel(new ListTexts(c));
        c->setItemDelegate(new RowHeight(c));
        if (auto* rows = qobject_cast<QListView*>(c->view()))
            rows->setUniformItemSizes(true);
        c->setGeometry(units::rect(1920, top, 4335, 360));
        ruleTyping(c->lineEdit(), 0);
        return c;
    };
    auto button = [this](const char* name, const char* text, int left, int top, int width) {
        auto* b = new QPushButton(QString::fromLatin1(text), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(units::rect(left, top, width, 495));
        // Neither default nor cancel button: Enter never presses OK and Esc never cancels.
        b->setAutoDefault(false);
        b->setDefault(false);
        fitFontToWidget(b, b->text(), 0, 8);
        return b;
    };

    lblName = caption("lblName", "Horse Name", 600);
    txtName = box("txtName", 600, 30, "Enter the horse's name.");
    lblReg = caption("lblReg", "Registration #", 960);
    txtReg = box("txtReg", 960, 20, "Enter the horse's registration #.");
    lblBreed = caption("lblBreed", "Breed", 1320);
    cboBreed = combo("cboBreed", 1320);
    cboBreed->setToolTip(QStringLiteral("Select a breed or type in your own."));
    listTexts(cboBreed)->replace(kBuiltInBreeds);
    cboBreed->setCurrentIndex(-1);
    cboBreed->setEditText(kUnknown);
    lblColor = caption("lblColor", "Color", 1680);
    txtColor = box("txtColor", 1680, 30, "Enter the horse's color.");
    lblOwner = caption("lblOwner", "Owner", 2040);
    cboOwner = combo("cboOwner", 2040);
    cboOwner->setEditText(kUnknown);
    lblHeight = caption("lblHeight", "Height", 2400);
    txtHeight = box("txtHeight", 2400, 30, "Enter the horse's height.");
    lblMarkings = caption("lblMarkings", "Markings", 2760);
    txtMarkings = box("txtMarkings", 2760, 30, "Enter any special markings.");
    lblBirthdate = caption("lblBirthdate", "Birth Date", 3120);
    txtBirthdate = box("txtBirthdate", 3120, 15, "Enter the horse's birthdate.");
    lblNickName = caption("lblNickName", "Nick Name", 3480);
    txtNickName = box("txtNickName", 3480, 30, "Enter the horse's nick name.");

    lblAward = new QLabel(QStringLiteral("Accomplishments"), this);
    lblAward->setObjectName(QStringLiteral("lblAward"));
    lblAward->setGeometry(units::rect(120, 3960, 1815, 360));
    fitFontToWidget(lblAward, lblAward->text());
    txtAwards = new QPlainTextEdit(this);
    txtAwards->setObjectName(QStringLiteral("txtAwards"));
    txtAwards->setGeometry(units::rect(1920, 3840, 4335, 720));
    txtAwards->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtAwards->setTabChangesFocus(true);
    txtAwards->setToolTip(QStringLiteral("Enter notes or achievements."));

    cmdPicture = button("cmdPicture", "Insert Picture", 240, 4680, 1575);
    txtPicture = box("txtPicture", 4800, 250, nullptr);
    txtPicture->setEnabled(false);
    cmdDeletePicture = button("cmdDeletePicture", "Delete Picture", 240, 5280, 1575);

    optMare = new QRadioButton(QStringLiteral("Mare"), this);
    optMare->setObjectName(QStringLiteral("optMare"));
    optMare->setGeometry(units::rect(2400, 5280, 975, 375));
    fitFontToWidget(optMare, optMare->text(), 0, 24);
    optStallion = new QRadioButton(QStringLiteral("Stallion/Gelding"), this);
    optStallion->setObjectName(QStringLiteral("optStallion"));
    optStallion->setGeometry(units::rect(4080, 5280, 1935, 375));
    fitFontToWidget(optStallion, optStallion->text(), 0, 24);

    cmdOk = button("cmdOk", "OK", 2760, 5880, 1215);
    cmdCancel = button("cmdCancel", "Cancel", 4200, 5880, 1215);

    const QList<QWidget*> order = {
        txtName,     txtReg,    cboBreed,    txtColor, cboOwner, txtHeight, txtMarkings, txtBirthdate,
        txtNickName, txtAwards, optStallion, optMare,  cmdOk,    cmdCancel, cmdPicture,  cmdDeletePicture};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(cmdOk, &QPushButton::clicked, this, &HorseDialog::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &HorseDialog::cmdCancel_Click);
    connect(cmdPicture, &QPushButton::clicked, this, &HorseDialog::cmdPicture_Click);
    connect(cmdDeletePicture, &QPushButton::clicked, this, &HorseDialog::cmdDeletePicture_Click);
    connect(cboBreed, &DropDownCombo::dropDown, this, &HorseDialog::cboBreed_DropDown);
    connect(cboOwner, &DropDownCombo::dropDown, this, &HorseDialog::cboOwner_DropDown);

    // The dialog sees every key before its controls do.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);

    txtName->setFocus();
    Form_Load();
}

void HorseDialog::Form_Load() {
    if (gAdd == QLatin1String("Add")) {
        setWindowTitle(QStringLiteral("Add New Horse"));
        optMare->show();
        optStallion->show();
        if (gAddSireDam == QLatin1String("Dam")) {
            lblTitle->setText(QStringLiteral("Add ") + gSubjectName + QStringLiteral("'s Dam's Information"));
            optStallion->setEnabled(false);
            optMare->setChecked(true);
        } else {
            lblTitle->setText(QStringLiteral("Add ") + gSubjectName +
                              QStringLiteral("'s Sire's Information"));
            optMare->setEnabled(false);
            optStallion->setChecked(true);
        }
        txtName->clear();
        txtReg->clear();
    }
    if (gEdit == QLatin1String("Edit")) {
        setWindowTitle(QStringLiteral("Edit A Horse"));
        optMare->hide();
        optStallion->hide();
        lblTitle->setText(QStringLiteral("Edit ") + gSubjectName + QStringLiteral("'s Information"));
        txtName->setText(gSubjectName);
        txtReg->setText(gRegOld);
        cboBreed->setEditText(gBreed);
        txtColor->setText(gColor);
        cboOwner->setEditText(gOwner);
        txtHeight->setText(gHeight);
        txtMarkings->setText(gMarkings);
        txtBirthdate->setText(gBirthdate);
        txtNickName->setText(gNickname);
        txtAwards->setPlainText(QString(gAwards).replace(kCrLf, QStringLiteral("\n")));
        txtPicture->setText(gPictureOld);
    }
    if (gNew == QLatin1String("New")) {
        setWindowTitle(QStringLiteral("Add A New Horse"));
        optMare->show();
        optStallion->show();
        lblTitle->setText(QStringLiteral("Add A New Horse"));
        txtName->clear();
        txtReg->clear();
    }
    // A long name in the title: its font is made small enough for the whole title to show.
    fitFontToWidget(lblTitle, lblTitle->text());
    for (QLineEdit* e :
         {txtName, txtReg, txtColor, txtHeight, txtMarkings, txtBirthdate, txtNickName, txtPicture})
        e->setCursorPosition(0);
    ChangeColor();
    ChangeTextColor();
}

void HorseDialog::ChangeColor() {
    const long colour = gScreenColor;
    chart::setBackColor(this, colour);
    for (QWidget* w : std::initializer_list<QWidget*>{
             lblTitle, lblName, lblReg, lblBreed, lblColor, lblOwner, lblHeight, lblMarkings, lblBirthdate,
             lblNickName, lblAward, cmdPicture, cmdDeletePicture, cmdOk, cmdCancel, optMare, optStallion})
        chart::setBackColor(w, colour);
}

void HorseDialog::ChangeTextColor() {
    const long colour = gTextColor;
    for (QWidget* w : std::initializer_list<QWidget*>{
             lblTitle,     lblName,     lblReg,       lblBreed,    lblColor,  lblOwner,
             lblHeight,    lblMarkings, lblBirthdate, lblNickName, lblAward,  optMare,
             optStallion,  txtName,     txtReg,       txtColor,    txtHeight, txtMarkings,
             txtBirthdate, txtNickName, txtAwards,    cboBreed,    cboOwner,  txtPicture})
        chart::setForeColor(w, colour);
}

void HorseDialog::cmdOk_Click() {
    if (txtName->text().isEmpty()) {
        services().msgBox(QStringLiteral("You must enter a horse's name"), mb::OkOnly,
                          QStringLiteral("No Name Entered"));
        txtName->setFocus();
        return;
    }
    // A name the register keeps for itself damages every pedigree it enters. An edit may keep such a
    // name that an older file gave a horse, but no horse takes one anew.
    const QString name = txtName->text();
    const bool isNew = gEdit != QLatin1String("Edit") || name != gSubjectName;
    const bool unknown = records::isUnknownName(name);
    if (isNew && (unknown || records::hasCompanionPrefix(name))) {
        const QString why =
            unknown ? QStringLiteral("\"Unknown\" stands for a missing sire or dam and cannot be a "
                                     "horse's name.")
                    : QStringLiteral("Names beginning with \"zzzzz\" are kept for the register's "
                                     "own records.");
        services().msgBox(why + QStringLiteral(" Please enter another name."), mb::Exclamation,
                          QStringLiteral("Name Not Allowed"));
        txtName->setFocus();
        txtName->selectAll();
        return;
    }
    if (txtReg->text().isEmpty())
        txtReg->setText(kUnknown);
    if (!optStallion->isHidden() && !optStallion->isChecked() && !optMare->isChecked()) {
        services().msgBox(QStringLiteral("You must enter a sex."), mb::OkOnly,
                          QStringLiteral("No Sex Entered"));
        optStallion->setFocus();
        return;
    }
    if (optStallion->isChecked())
        gSex = QStringLiteral("Sire");
    else if (optMare->isChecked())
        gSex = QStringLiteral("Dam");
    // Taken exactly as they stand, blanks included.
    gRegNew = txtReg->text();
    gReg = txtReg->text();
    gName = name;
    auto orUnknown = [](const QString& text) { return text.isEmpty() ? kUnknown : text; };
    gBreed = orUnknown(cboBreed->currentText());
    gColor = orUnknown(txtColor->text());
    gOwner = orUnknown(cboOwner->currentText());
    gHeight = orUnknown(txtHeight->text());
    gMarkings = orUnknown(txtMarkings->text());
    gBirthdate = orUnknown(txtBirthdate->text());
    gNickname = orUnknown(txtNickName->text());
    // Lines of the accomplishments are kept with carriage return and line feed, as stored.
    gAwards = orUnknown(txtAwards->toPlainText().replace(QLatin1Char('\n'), kCrLf));
    if (gPicture.isEmpty())
        gPicture = kUnknown;
    // The caller sets the pointer back once it has written the horse.
    pointer::hourglass();
    unload();
}

void HorseDialog::cmdCancel_Click() {
    gCancel = QStringLiteral("Yes");
    unload();
}

void HorseDialog::cmdPicture_Click() {
    FileDialogRequest request;
    request.title = QStringLiteral("Select A Picture");
    request.filter = kPictureFilter;
    if (const std::optional<QString> chosen = services().openFileName(request))
        fileName_ = *chosen;
    // A cancel keeps the dialog's last file name, none before the first choice of this visit.
    const pointer::Hourglass hourglass;
    gPicture = fileName_;
    txtPicture->setText(gPicture);
    txtPicture->setCursorPosition(0);
}

void HorseDialog::cmdDeletePicture_Click() {
    txtPicture->clear();
    gPicture.clear();
}

void HorseDialog::cboBreed_DropDown() {
    try {
        addStored(cboBreed, QStringLiteral("breed"), true);
    } catch (const db::DbError& e) {
        showErrorBox(e.number(), e.description());
    }
}

void HorseDialog::cboOwner_DropDown() {
    try {
        addStored(cboOwner, QStringLiteral("Owner"), false);
    } catch (const db::DbError& e) {
        showErrorBox(e.number(), e.description());
    }
}

void HorseDialog::txtAwards_GotFocus() {
    varNotes = QStringLiteral("GotFocus");
}

void HorseDialog::txtAwards_LostFocus() {
    varNotes = QStringLiteral("LostFocus");
}

bool HorseDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtAwards) {
        if (event->type() == QEvent::FocusIn)
            txtAwards_GotFocus();
        else if (event->type() == QEvent::FocusOut)
            txtAwards_LostFocus();
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Enter acts as Tab, but for a new line in the accomplishments.
        if (enter && varNotes != QLatin1String("GotFocus")) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void HorseDialog::unload() {
    done(QDialog::Accepted);
}

void HorseDialog::reject() {}

// No control box: OK and Cancel are the only ways out.
void HorseDialog::closeEvent(QCloseEvent* event) {
    if (event->spontaneous())
        event->ignore();
    else
        event->accept();
}

void showHorseDialog(QWidget* parent) {
    HorseDialog dialog(parent);
    dialog.exec();
}
