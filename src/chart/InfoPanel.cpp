// The information panel, the title line and the picture of the main horse.

#include "chart/ChartTexts.h"
#include "chart/MainWindow.h"
#include "chart/PanelRules.h"
#include "chart/WindowLayout.h"
#include "database/Connection.h"
#include "database/Records.h"
#include "platform/DataBoundList.h"
#include "platform/PictureFile.h"
#include "platform/Pointer.h"
#include "platform/Units.h"
#include "shared/Globals.h"

#include <QLabel>
#include <QLineEdit>
#include <cmath>
#include <exception>

using chart::kAddNewHorse;
using chart::kSelectAHorse;

namespace {

int pxOf(double twips) {
    return int(std::lround(twips / units::kTwipsPerPixel));
}

// Any failure of one step of the picture loader: the step is abandoned and the picture blanked.
struct StepFailed : std::exception {};

QVariant present(const QVariant& value) {
    if (value.isNull())
        throw StepFailed();
    return value;
}

} // namespace

void MainWindow::setTitleFor(const QString& name) {
    if (!lblPedTitle)
        return;
    QFont font = lblPedTitle->font();
    font.setPointSize(chart::titlePointSize(name));
    lblPedTitle->setFont(font);
    lblPedTitle->setText(QStringLiteral("Pedigree of ") + name);
}

void MainWindow::LoadPic() {
    const pointer::Hourglass hourglass;
    // Each step that fails blanks the picture and the loader goes on with the next one.
    auto step = [this](auto&& action) {
        try {
            action();
        } catch (const std::exception&) {
            Image1->clear();
        }
    };
    const QString main = txtPed->text();
    db::Database database;
    db::Recordset table;
    // Right after a fill of the same horse, with nothing written since, its record is the one the fill
    // read: no second lookup.
    const bool shared = fillVersion_ >= 0 && fillVersion_ == db::Connection::version() && fillMain_ == main &&
                        fillPath_ == gDatabasePath;
    const QHash<QString, QVariant> record = shared ? std::move(fillRecord_) : QHash<QString, QVariant>();
    fillVersion_ = -1;
    // Set once the horse's record is known to exist. No horse is named "": a stray row of that name is no
    // record of the hypothetical horse.
    bool found = shared && !record.isEmpty();
    auto field = [&](const QString& name) {
        if (!found)
            throw StepFailed(); // no such horse: every read fails
        return shared ? record.value(name.toLower()) : table.field(name);
    };

    if (!shared) {
        step([&] {
            database = records::openDatabase();
            table = database.openTable(records::kPedigree);
            table.setIndex(records::kProdogyIndex);
        });
    }

    step([&] {
        if (!lblPedTitle)
            return;
        if (DBCombo1->isHidden())
            setTitleFor(main);
        else if (DBCombo1->text() != kSelectAHorse && !DBCombo1->text().isEmpty())
            setTitleFor(DBCombo1->text());
    });

    if (!shared) {
        step([&] {
            if (main.isEmpty())
                return;
            table.seek(QStringLiteral("="), main);
            found = !table.noMatch();
        });
    }

    static const char* const kFields[8] = {"Owner",     "breed", "Color",  "markings",
                                           "birthdate", "Sex",   "Height", "nickname"};
    if (main.isEmpty() || main == kSelectAHorse || main == kAddNewHorse) {
        for (QLabel* value : lblInfo)
            value->setText(records::kUnknown);
    } else {
        for (size_t i = 0; i < lblInfo.size(); ++i) {
            step([&] { lblInfo[i]->setText(present(field(QString::fromLatin1(kFields[i]))).toString()); });
        }
    }

    QSizeF natural(0, 0);
    step([&] {
        Image1->hide();
        Image1->setScaledContents(false);
        const QString path = present(field(QStringLiteral("Picture"))).toString();
        const QImage image = pictures::read(path);
        if (image.isNull())
            throw StepFailed();
        Image1->setPixmap(QPixmap::fromImage(image));
        natural = QSizeF(image.width() * units::kTwipsPerPixel, image.height() * units::kTwipsPerPixel);
    });
    step([&] {
        const chart::PicturePlace place =
            chart::fitPicture(natural.width(), natural.height(), layout_->pictureArea);
        Image1->setGeometry(pxOf(place.left), Image1->y(), pxOf(place.width), pxOf(place.height));
        Image1->setScaledContents(true);
        Image1->show();
    });

    step([&] {
        const QVariant picture = field(QStringLiteral("Picture"));
        gPicturePath = picture.isNull() ? QString() : picture.toString();
    });

    step([&] {
        table.close();
        database.close();
    });
}
