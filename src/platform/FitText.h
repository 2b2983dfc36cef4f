#pragma once

#include <QString>

class QWidget;

// The design's fonts are replaced here by wider ones; this shrinks a widget's font, half a point at a
// time down to 6 points, until its text fits the widget's size (less `reserved` pixels of width, for
// a check box's indicator). `flags` are Qt::TextFlag values, e.g. Qt::TextWordWrap for a wrapped label.
void fitFontToWidget(QWidget* widget, const QString& text, int flags = 0, int reserved = 0);
