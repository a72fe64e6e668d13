// The texts the grid shows of its own (not the data's, not the screens'),
// under the names an installation's localisation file gives them. A name the
// file does not give keeps the grid's built-in text, which follows the
// language like every other text.
#pragma once

#include <QHash>
#include <QString>

namespace ui {

// The names the grid uses.
inline constexpr const char *kCheckBoxChecked = "cxSEditCheckBoxChecked";     // a true value shown as text
inline constexpr const char *kCheckBoxUnchecked = "cxSEditCheckBoxUnchecked"; // a false value shown as text

// Replaces the installation's texts (empty: the built-in ones everywhere).
void setGridTexts(const QHash<QString, QString> &texts);
// The installation's text of that name, or the built-in one.
QString gridText(const char *name);

} // namespace ui
