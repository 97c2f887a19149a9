#pragma once

#include "PostalFiles.h"

#include <QList>
#include <QString>

class Database;
class Progress;

// 우편번호 자료 가져오기: loads the national postcode files into the postal store's road-name
// table. The rows go into a new table, which takes the place of the old one only when every
// file was read; a failed import leaves the previous addresses as they were. Lines that are
// not a building of the layout are refused one by one and reported.
class PostalImport
{
public:
    struct Refusal
    {
        qint64 line = 0;
        QString reason;
    };
    struct FileResult
    {
        QString name;
        QString encoding;
        qint64 rows = 0;
        qint64 refused = 0;
        QList<Refusal> firstRefusals;
        QString failure; // why the whole file was refused; empty when it was read
    };
    // Refused lines reported per file.
    static constexpr int kShownRefusals = 5;

    explicit PostalImport(Database &db);

    // Progress while the files are read and indexed; nullptr for none.
    void setProgress(Progress *progress) { m_progress = progress; }

    // Reads every file of path (a folder, a zip or a text file). True when the new
    // addresses replaced the old ones.
    bool run(const QString &path);

    const QList<FileResult> &files() const { return m_files; }
    qint64 rows() const { return m_rows; }
    // Why nothing was replaced; empty after a successful import.
    QString error() const { return m_error; }
    // Whether the server refused the search index's extension (the look-up then reads rows).
    bool searchWithoutIndex() const { return m_searchWithoutIndex; }
    // The result in Korean, one point a line: the outcome, then each file.
    QString summary() const;

private:
    class Batch;

    bool load(Batch &batch);
    bool readFile(FileResult &result, const PostalFile &file, Batch &batch);
    bool finishTable();
    bool fail(const QString &why);
    bool failWithStore(const QString &what);
    void step();

    Database &m_db;
    Progress *m_progress = nullptr;
    QList<PostalFile> m_sources;
    QList<FileResult> m_files;
    qint64 m_rows = 0;
    qint64 m_bytes = 0;
    qint64 m_stepped = 0;
    QString m_error;
    bool m_searchWithoutIndex = false;
};
