// Files the workspace writes for its user (opened attachments, PDFs and
// spreadsheets to send or show): always inside one private folder of the
// user (mode 0700, removed when the library unloads), each in a folder of
// its own so that equal names never meet, never executable. Names that come
// from the database or from outside are reduced to a plain file name first.
#pragma once

#include <QByteArray>
#include <QString>

namespace velta {

class PrivateFiles {
public:
    // The private folder, made on first use; throws velta::Error when it cannot be made.
    static QString folder();

    // A plain file name out of a stored one: no folders, drive letters,
    // control or reserved characters, leading dots or trailing dots and
    // spaces; at most 120 characters, the extension kept; "arquivo" when
    // nothing is left.
    static QString safeName(const QString &name);

    // Writes the bytes under safeName(name) in a new folder inside the
    // private folder, readable and writable by the user only; returns the
    // file's path. Throws velta::Error when it cannot be written.
    static QString write(const QString &name, const QByteArray &content);

    // The desktop would run it rather than show it: a program, script,
    // installer, shortcut or library, by its name or by its content.
    static bool isExecutable(const QString &path);

    // Hands the file to the program the desktop associates with its type;
    // false when it is executable (it is then not opened) or no program took it.
    static bool open(const QString &path);
};

} // namespace velta
