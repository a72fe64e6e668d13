/*
 * Builds a QFont from Latin-1 family names, kept in the given order; a pointSize of 0 or less
 * leaves Qt's default size.
 */
#include "ui/Fonts.h"

namespace ui {

QStringList fontFamilies(std::initializer_list<const char *> names)
{
    QStringList families;
    for (const char *name : names)
        families << QString::fromLatin1(name);
    return families;
}

QFont makeFont(std::initializer_list<const char *> families, int pointSize)
{
    QFont f;
    f.setFamilies(fontFamilies(families));
    if (pointSize > 0)
        f.setPointSize(pointSize);
    return f;
}

} // namespace ui
