/*
 * Opens stores, tables and statements for the screens and adds columns, turning each failure into
 * a message through the Prompter and a false answer. OpenTbl, OpenQuery and OpenDynaset all pass
 * through openCursor. It turns a bare table name into a SELECT, runs it and fills the caller's
 * Cursor. reportOpenFailure picks the message's title and first line from the connection's state
 * and last error code.
 */
#include "DataAccess.h"

#include "Database.h"
#include "LikePattern.h"
#include "Prompter.h"

#include <QRegularExpression>

namespace {

// SQLite result codes, compared with Database::lastErrorCode.
const int kSqliteError = 1;
const int kSqliteBusy = 5;
const int kSqliteLocked = 6;

bool isTableName(const QString &source)
{
    // One token without blanks, semicolons, quotes or parentheses: "고객" counts as a table name,
    // "SELECT * FROM 고객" does not.
    static const QRegularExpression word(QStringLiteral("^[^\\s;'\"()]+$"));
    return word.match(source.trimmed()).hasMatch();
}

// The four kinds of failure the user is told about when a table or statement cannot be
// opened.
void reportOpenFailure(Prompter &prompter, Database &db, const QString &source,
                       const QString &otherTitle)
{
    QString title;
    QString first;
    // A closed connection is checked first. Busy or locked shows the store's own text, code 1 gets
    // a fixed hint, and anything else the caller's title. The source always follows on a second
    // line.
    if (!db.isOpen()) {
        title = QStringLiteral("MDB 오류");
        first = QStringLiteral("Data Base MDB가 선언되지 않았습니다.");
    } else if (db.lastErrorCode() == kSqliteBusy || db.lastErrorCode() == kSqliteLocked) {
        title = QStringLiteral("MDB 오류");
        first = db.lastError();
    } else if (db.lastErrorCode() == kSqliteError) {
        title = QStringLiteral("Query");
        first = QStringLiteral("Jet Data Base Engine의 식을 확인하세요.");
    } else {
        title = otherTitle;
        first = db.lastError();
    }
    ShowMsg(prompter, first + QLatin1Char('\n') + source, title);
}

bool openCursor(Prompter &prompter, Database &db, Cursor &cursor, const QString &source,
                const QVariantList &params, const QString &otherTitle)
{
    // Checked before any SQL is built, so a closed connection is reported without running
    // anything.
    if (!db.isOpen()) {
        reportOpenFailure(prompter, db, source, otherTitle);
        return false;
    }
    // The name is trimmed and quoted with inner quotes doubled.
    const QString sql = isTableName(source)
            ? QStringLiteral("SELECT * FROM %1").arg(Database::quoteName(source.trimmed()))
            : source;
    auto q = db.query(sql, params);
    if (!q) {
        reportOpenFailure(prompter, db, source, otherTitle);
        return false;
    }
    // The caller's cursor is replaced only on success; on any failure it is left as it was.
    cursor = Cursor::fromQuery(*q);
    return true;
}

void reportAddFieldError(Prompter &prompter, int number, const QString &description,
                         const QString &table, const QString &column)
{
    prompter.message(QStringLiteral("Error %1 (%2) in procedure DAO_AddField of Module "
                                    "mdlCommonHV\n[TABLE]: %3,    [FIELD]: %4")
                             .arg(number)
                             .arg(description, table, column),
                     prompter.applicationTitle(), MsgIcon::None);
}

} // namespace

bool OpenMdb(Prompter &prompter, Database &db, const QString &path)
{
    if (db.openFile(path, false))
        return true;
    ShowMsg(prompter, db.lastError(), QStringLiteral("Error"));
    return false;
}

bool OpenTbl(Prompter &prompter, Database &db, Cursor &cursor, const QString &source,
             const QString &kind, const QVariantList &params)
{
    // The kind is only validated: all three accepted kinds open the same way, through openCursor.
    const QString k = kind.toUpper();
    if (k != QLatin1String("TABLE") && k != QLatin1String("DYNASET")
        && k != QLatin1String("SNAPSHOT")) {
        ShowMsg(prompter, QStringLiteral("알 수 없는 열기 방식입니다: %1\n%2").arg(kind, source),
                QStringLiteral("OpenTbl"));
        return false;
    }
    return openCursor(prompter, db, cursor, source, params, QStringLiteral("OpenTbl"));
}

bool OpenQuery(Prompter &prompter, Database &db, Cursor &cursor, const QString &statement,
               const QVariantList &params)
{
    return openCursor(prompter, db, cursor, statement, params, QStringLiteral("ERROR"));
}

bool OpenDynaset(Prompter &prompter, Database &db, Cursor &cursor, const QString &statement,
                 const QVariantList &params)
{
    // Identical to OpenQuery, down to the "ERROR" title.
    return OpenQuery(prompter, db, cursor, statement, params);
}

bool DAO_AddField(Prompter &prompter, Database &db, const QString &table, const QString &column,
                  FieldType type, int size, bool allowEmpty, const QString &followUp)
{
    // A missing table gives a message with the fixed number 3265, and neither the column nor the
    // follow-up statement runs.
    if (!db.hasTable(table)) {
        reportAddFieldError(prompter, 3265, QStringLiteral("테이블을 찾을 수 없습니다."), table,
                            column);
        return false;
    }
    const QStringList existing = db.columns(table);
    for (const QString &name : existing) {
        // A column already present in any letter case answers false with no message, and the
        // follow-up is skipped.
        if (name.compare(column, Qt::CaseInsensitive) == 0)
            return false;
    }

    const QString quoted = Database::quoteName(column);
    QString definition;
    // Long columns get NOT NULL DEFAULT 0 and text columns that allow empty get DEFAULT '', so the
    // rows already in the table take that value. Otherwise a CHECK forbids the empty string.
    if (type == FieldType::Long) {
        definition = db.dialect().integerType() + QStringLiteral(" NOT NULL DEFAULT 0");
    } else {
        definition = db.dialect().textType(size);
        if (allowEmpty)
            definition += QStringLiteral(" NOT NULL DEFAULT ''");
        else
            definition += QStringLiteral(" CHECK (%1 <> '')").arg(quoted);
    }
    const bool added = db.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                                       .arg(Database::quoteName(table), quoted, definition));
    // Each failure is reported on its own with the store's code and text.
    if (!added)
        reportAddFieldError(prompter, db.lastErrorCode(), db.lastError(), table, column);

    // The follow-up runs even when the ALTER failed. The answer reflects only whether the column
    // was added.
    if (!followUp.isEmpty() && !db.exec(followUp))
        reportAddFieldError(prompter, db.lastErrorCode(), db.lastError(), table, column);
    return added;
}

bool SearchWordFits(Prompter &prompter, const QString &word)
{
    // When the word does not fit, the user sees LikePattern's message under the title "찾기".
    if (LikePattern::fits(word))
        return true;
    ShowMsg(prompter, LikePattern::tooLongMessage(), QStringLiteral("찾기"));
    return false;
}
