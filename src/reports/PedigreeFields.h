#pragma once

#include <QSizeF>
#include <QString>
#include <QVariant>
#include <array>
#include <functional>

// The pedigree report's fields and where their texts come from, without windows.
namespace reports {

// What the pedigree report reads from the main window in use, at the moment it reads.
struct PedigreeSource {
    QString txtPed;
    QString lblhypo;               // the caption of the hypothetical horse's label
    std::array<QString, 30> txt;   // generations 2 to 5 in heap order
    QString Text1_2;               // the main horse's registration number
    std::array<QString, 15> Text2; // accomplishments: 0 the main horse, k+1 box k
    std::array<QString, 15> Text3; // registration numbers: k+1 box k; element 0 unused
    std::array<QString, 32> Text4; // generation 6
    std::array<QString, 64> Text5; // generation 7
    std::array<QString, 8> lblInfo;
};

// Sets one property of a named field ("caption", "visible", "Width", "Height").
using FieldSetter = std::function<void(const QString& field, const QString& property, const QVariant& value)>;

// The name field of an ancestor: generation 2 to 7, position from 0 at the top ("n3m2", "n2s").
QString nameField(int generation, int position);
// Its source on the chart: an ancestor box, Text4 or Text5.
const QString& nameSource(const PedigreeSource& source, int generation, int position);

void generalInfo(const FieldSetter& set, const PedigreeSource& source, bool print);
void regInfo(const FieldSetter& set, const PedigreeSource& source, bool print);
void achieveInfo(const FieldSetter& set, const PedigreeSource& source, bool print);
void pedNames(const FieldSetter& set, const PedigreeSource& source);

// A picture of the natural size given, fitted into the box: kept when it fits, else scaled down to the
// largest size that fits with its aspect ratio. Twips, in single precision.
QSizeF fitPicture(float width, float height, float boxWidth, float boxHeight);
inline constexpr float kFiveGenPicWidth = 4260, kFiveGenPicHeight = 3180;
inline constexpr float kSixGenPicWidth = 3300, kSixGenPicHeight = 2640;

} // namespace reports
