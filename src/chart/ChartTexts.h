#pragma once

#include <QString>

// The texts the main box holds besides a horse's name.
namespace chart {

inline const QString kSelectAHorse = QStringLiteral("Select A Horse");
inline const QString kAddNewHorse = QStringLiteral("Add New Horse");

} // namespace chart
