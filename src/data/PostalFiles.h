#pragma once

#include <QList>
#include <QString>

#include <functional>

// The province files of a postcode import: a text file, a zip of them, or a folder holding
// either (not its subfolders).
struct PostalFile
{
    QString name; // as the summary shows it: the file's name, in a zip after the zip's
    QString path; // the text file, or the zip holding it
    QString entry; // the name inside the zip; empty for a plain file
    qint64 size = 0; // bytes, for the progress; 0 when unknown
};

namespace PostalFiles {

// The province files in path, by name; empty with *error (in Korean) when path cannot be
// read or holds none.
QList<PostalFile> list(const QString &path, QString *error);

// Hands the file's bytes to sink in pieces (sink returns false to stop); false with *error
// when the file or the zip cannot be read to its end.
bool read(const PostalFile &file, const std::function<bool(const char *, qsizetype)> &sink,
          QString *error);

} // namespace PostalFiles
