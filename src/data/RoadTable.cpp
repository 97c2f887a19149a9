/*
 * Names and builds the road-name table of the postal store. create makes the table with types from
 * the database's dialect, indexes adds one index per way of looking up a row, and createEmpty runs
 * both plus the dialect's search index. columns(), the CREATE TABLE and values() list the same 18
 * columns in the same order, so an insert of columns() binds values() directly. searchPiece and
 * searchText bring typed and stored names to one form for the 찾기 column.
 */
#include "RoadTable.h"

#include "Database.h"

namespace RoadTable {

QString name()
{
    return QStringLiteral("도로명주소");
}

QString staging()
{
    return QStringLiteral("도로명주소_새");
}

QStringList columns()
{
    return {QStringLiteral("id"),       QStringLiteral("우편번호"),   QStringLiteral("시도"),
            QStringLiteral("시군구"),   QStringLiteral("읍면"),       QStringLiteral("도로명"),
            QStringLiteral("지하"),     QStringLiteral("본번"),       QStringLiteral("부번"),
            QStringLiteral("건물명"),   QStringLiteral("배달처"),     QStringLiteral("법정동"),
            QStringLiteral("리"),       QStringLiteral("산"),         QStringLiteral("지번본번"),
            QStringLiteral("지번부번"), QStringLiteral("구우편번호"), QStringLiteral("찾기")};
}

QStringList create(const Database &db, const QString &table)
{
    const QString integer = db.dialect().integerType();
    // Numbers and text are NOT NULL with a default: in the statement, %3 is a number column, %4 a
    // text column and %2 the plain integer type of the key.
    const QString number = integer + QStringLiteral(" NOT NULL DEFAULT 0");
    const QString text = db.dialect().textType() + QStringLiteral(" NOT NULL DEFAULT ''");
    return {QStringLiteral("CREATE TABLE %1 (id %2 PRIMARY KEY, 우편번호 %4, 시도 %4, "
                           "시군구 %4, 읍면 %4, 도로명 %4, 지하 %3, 본번 %3, 부번 %3, "
                           "건물명 %4, 배달처 %4, 법정동 %4, 리 %4, 산 %3, 지번본번 %3, "
                           "지번부번 %3, 구우편번호 %4, 찾기 %4)")
                    .arg(table, integer, number, text)};
}

QStringList indexes(const QString &table, const QString &tag)
{
    // One per way the look-up finds a row: the road and its building number, the town or
    // village and its lot number, the township, a whole building name, the codes.
    const QList<QPair<QString, QString>> indexed = {
            {QStringLiteral("도로"), QStringLiteral("도로명, 본번")},
            {QStringLiteral("동"), QStringLiteral("법정동, 지번본번")},
            {QStringLiteral("리"), QStringLiteral("리, 지번본번")},
            {QStringLiteral("읍면"), QStringLiteral("읍면")},
            {QStringLiteral("건물"), QStringLiteral("건물명")},
            {QStringLiteral("우편"), QStringLiteral("우편번호")},
            {QStringLiteral("구우편"), QStringLiteral("구우편번호")},
    };
    QStringList sql;
    for (const auto &[suffix, columns] : indexed) {
        // With tag "0" and suffix 도로, the index is named IX_도로명주소_0_도로; the name prefix stays the
        // same whatever table is passed.
        sql << QStringLiteral("CREATE INDEX IX_도로명주소_%1_%2 ON %3 (%4)")
                        .arg(tag, suffix, table, columns);
    }
    return sql;
}

bool createEmpty(Database &db, const QString &table)
{
    // An empty table made here always carries the tag "0".
    QStringList sql = create(db, table) + indexes(table, QStringLiteral("0"));
    sql << db.dialect().buildSearchIndex(table, QStringLiteral("id"), QStringLiteral("찾기"));
    for (const QString &statement : std::as_const(sql)) {
        // Stops at the first statement that fails; nothing here wraps the statements in a
        // transaction, so any that already ran stay as they are.
        if (!db.exec(statement))
            return false;
    }
    return true;
}

QVariantList values(qint64 key, const RoadAddress &row)
{
    // Both flags are stored as 1 or 0, and the search text goes last, in the 찾기 position.
    return {key,
            row.postalCode,
            row.province,
            row.district,
            row.township,
            row.road,
            row.underground ? 1 : 0,
            row.buildingMain,
            row.buildingSub,
            row.building,
            row.recipient,
            row.town,
            row.village,
            row.mountain ? 1 : 0,
            row.lotMain,
            row.lotSub,
            row.oldPostalCode,
            searchText(row)};
}

QString searchPiece(const QString &typed)
{
    QString piece;
    piece.reserve(typed.size());
    for (const QChar c : typed) {
        // "Teheran Ro" becomes "teheranro".
        if (!c.isSpace())
            piece += c.toLower();
    }
    return piece;
}

QString searchText(const RoadAddress &row)
{
    QStringList names {searchPiece(row.road)};
    if (!row.building.isEmpty())
        names << searchPiece(row.building);
    if (!row.recipient.isEmpty())
        names << searchPiece(row.recipient);
    // Road "테헤란로" and building "A 타워" give "테헤란로|a타워". An empty building or recipient name is left
    // out, while the road is always included.
    return names.join(QLatin1Char('|'));
}

} // namespace RoadTable
