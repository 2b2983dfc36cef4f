/*
 * Fills or hides the pedigree report's fields through a caller-supplied FieldSetter, working from
 * a PedigreeSource snapshot, so no window is touched here. nameField names each ancestor field,
 * and nameSource maps a generation and position into txt, Text4 or Text5 to find its text.
 * boxSuffix reuses nameField to name the fourteen registration and achievement boxes of
 * generations 2 to 4. fitPicture separately works out a picture's printed size.
 */
#include "reports/PedigreeFields.h"

namespace reports {

namespace {

const QString kCaption = QStringLiteral("caption");
const QString kVisible = QStringLiteral("visible");

// Box i's suffix in generations 2 to 4, as its name field has it ("2s", "3m2").
QString boxSuffix(int box) {
    // Finds the generation from the box index: boxes 0-1 are generation 2, 2-5 generation 3 and
    // 6-13 generation 4. For example, box 7 passes 1 and 5 but not 13, so it is generation 4,
    // position 7 - 6 = 1, which gives "n4m1" and suffix "4m1".
    int generation = 2;
    while (box > (1 << generation) - 3)
        ++generation;
    return nameField(generation, box - ((1 << (generation - 1)) - 2)).mid(1);
}

void hideOrFill(const FieldSetter& set, QChar family, const QString& first, const QString& firstText,
                const std::array<QString, 15>& list, bool print) {
    if (!print) {
        set(QString(family) + QLatin1Char('1'), kVisible, false);
        for (int i = 0; i <= 13; ++i)
            set(family + boxSuffix(i), kVisible, false);
        return;
    }
    set(first, kCaption, firstText);
    for (int i = 0; i <= 13; ++i)
        set(family + boxSuffix(i), kCaption, list[size_t(i + 1)]);
}

} // namespace

QString nameField(int generation, int position) {
    QString name =
        QStringLiteral("n%1%2").arg(generation).arg(position % 2 == 0 ? QLatin1Char('s') : QLatin1Char('m'));
    // Generation 2 has one sire and one dam, so it gets no number; later generations pair the
    // positions, e.g. (3, 2) gives "n3s2" and (3, 3) gives "n3m2".
    if (generation > 2)
        name += QString::number(position / 2 + 1);
    return name;
}

const QString& nameSource(const PedigreeSource& source, int generation, int position) {
    if (generation == 6)
        return source.Text4.at(size_t(position));
    if (generation == 7)
        return source.Text5.at(size_t(position));
    // Generations 2 to 5 sit in txt from index 2^(g-1) - 2, so generation 3, position 1 reads
    // txt[3] and generation 5 ends at txt[29]. at() throws std::out_of_range for a position beyond
    // the array.
    return source.txt.at(size_t((1 << (generation - 1)) - 2 + position));
}

void generalInfo(const FieldSetter& set, const PedigreeSource& source, bool print) {
    static const std::array<QString, 8> values{QStringLiteral("lblOwner"),     QStringLiteral("lblBreed"),
                                               QStringLiteral("lblColor"),     QStringLiteral("lblMarkings"),
                                               QStringLiteral("lblBirthDate"), QStringLiteral("lblSex"),
                                               QStringLiteral("lblHeight"),    QStringLiteral("lblNickName")};
    static const std::array<QString, 8> captions{QStringLiteral("Owner"),  QStringLiteral("Breed"),
                                                 QStringLiteral("Color"),  QStringLiteral("Markings"),
                                                 QStringLiteral("Birth"),  QStringLiteral("Sex"),
                                                 QStringLiteral("Height"), QStringLiteral("Nick")};
    // Hiding covers both the value labels and the caption labels; printing sets only the value
    // labels' captions.
    if (!print) {
        for (const QString& field : values)
            set(field, kVisible, false);
        for (const QString& field : captions)
            set(field, kVisible, false);
        return;
    }
    for (size_t i = 0; i < values.size(); ++i)
        set(values[i], kCaption, source.lblInfo[i]);
}

void regInfo(const FieldSetter& set, const PedigreeSource& source, bool print) {
    hideOrFill(set, QLatin1Char('r'), QStringLiteral("r1"), source.Text1_2, source.Text3, print);
}

void achieveInfo(const FieldSetter& set, const PedigreeSource& source, bool print) {
    hideOrFill(set, QLatin1Char('a'), QStringLiteral("a1"), source.Text2[0], source.Text2, print);
}

void pedNames(const FieldSetter& set, const PedigreeSource& source) {
    const QString& name = source.txtPed.isEmpty() ? source.lblhypo : source.txtPed;
    set(QStringLiteral("lblName"), kCaption, name);
    set(QStringLiteral("n1"), kCaption, name);
    // This fills 126 name fields: 2^(g-1) positions in each generation from 2 to 7.
    for (int generation = 2; generation <= 7; ++generation) {
        for (int position = 0; position < (1 << (generation - 1)); ++position)
            set(nameField(generation, position), kCaption, nameSource(source, generation, position));
    }
}

QSizeF fitPicture(float width, float height, float boxWidth, float boxHeight) {
    float w = width;
    float h = height;
    // Wider than tall: 6000 x 3000 in the five-generation box 4260 x 3180 gives ratio 2 and h =
    // 2130, which fits, so the result is 4260 x 2130.
    if (width > height) {
        const float ratio = width / height;
        if (width > boxWidth) {
            h = boxWidth / ratio;
            if (h <= boxHeight) {
                w = boxWidth;
            } else {
                h = boxHeight;
                w = ratio * boxHeight;
            }
        } else if (height > boxHeight) {
            h = boxHeight;
            w = ratio * boxHeight;
        }
    } else if (height > boxHeight) {
        const float ratio = height / width;
        w = boxHeight / ratio;
        h = boxHeight;
    }
    return QSizeF(w, h);
}

} // namespace reports
