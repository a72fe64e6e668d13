// Fonts the library hands to Qt. Qt keeps every font's family names in its
// process-wide font cache, which outlives the library: a family given as a
// literal of this library would point into its unloaded code after the host
// reloads it. These helpers always make runtime text of the names.
#pragma once

#include <QFont>
#include <QStringList>

#include <initializer_list>

namespace ui {

// The family names as text of their own.
QStringList fontFamilies(std::initializer_list<const char *> names);

// A font of these families, the first preferred; the point size when above 0.
QFont makeFont(std::initializer_list<const char *> families, int pointSize = -1);

} // namespace ui
