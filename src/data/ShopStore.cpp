/*
 * Keeps the shop's own record as a single row of 사용자등록 in the base store, saved under the code
 * kRowCode with a row version. load() reads the lowest-coded row in the order given by columns().
 * save() updates that row in place through RowVersion::update when the screen loaded kRowCode.
 * Otherwise, or when the row has vanished, replaceRow() empties the table and inserts one row. All
 * writes run in one transaction, which is committed only when the outcome is Saved.
 */
#include "ShopStore.h"

#include "Cursor.h"
#include "DataAccess.h"
#include "Database.h"
#include "Prompter.h"
#include "Stores.h"
#include "Transaction.h"

ShopStore::ShopStore(Stores &stores, Prompter &prompter)
    : m_stores(stores)
    , m_prompter(prompter)
{ }

QStringList ShopStore::columns()
{
    return {QStringLiteral("사용자명"), QStringLiteral("사업자번호"),
            QStringLiteral("대표자명"), QStringLiteral("업태"),
            QStringLiteral("업종"),     QStringLiteral("전화번호"),
            QStringLiteral("팩스번호"), QStringLiteral("우편번호"),
            QStringLiteral("주소"),     QStringLiteral("정비업등록번호")};
}

bool ShopStore::open()
{
    return m_stores.openBase(m_prompter);
}

bool ShopStore::isEmpty()
{
    const QVariant count
            = m_stores.base().scalar(QStringLiteral("select count(*) from 사용자등록"));
    // A count that cannot be read converts to 0, so an unreadable table also counts as empty.
    return count.toInt() == 0;
}

QStringList ShopStore::load(int *rowCode, qint64 *version)
{
    // Ten empty texts are prepared first, so the no-row case returns them unchanged.
    QStringList fields(kFieldCount);
    *rowCode = kNoRow;
    if (version)
        *version = 0;
    Cursor row;
    if (!OpenTbl(m_prompter, m_stores.base(), row,
                 QStringLiteral("select * from 사용자등록 order by 코드 limit 1"))
        || row.isEmpty()) {
        // Returns with rowCode kNoRow and version 0.
        return fields;
    }
    const QStringList names = columns();
    for (int i = 0; i < kFieldCount; ++i)
        fields[i] = row.text(names.at(i));
    *rowCode = row.value(QStringLiteral("코드")).toInt();
    if (version)
        *version = row.value(RowVersion::column()).toLongLong();
    return fields;
}

RowVersion::Outcome ShopStore::save(const QStringList &fields, int rowCode, qint64 version)
{
    Database &db = m_stores.base();
    QStringList values = fields;
    // Padding or cutting to ten keeps the parameters in step with the ten columns.
    values.resize(kFieldCount);

    Transaction transaction(db);
    RowVersion::Outcome outcome = RowVersion::Outcome::Saved;
    if (rowCode == kRowCode) {
        QStringList assignments;
        for (const QString &name : columns())
            assignments << name + QStringLiteral(" = ?");
        QVariantList params;
        for (const QString &value : values)
            params << value;
        outcome = RowVersion::update(db, QStringLiteral("사용자등록"),
                                     assignments.join(QStringLiteral(", ")), params,
                                     QStringLiteral("코드"), kRowCode, version);
        // On Stale nothing is committed and no message is shown.
        if (outcome == RowVersion::Outcome::Stale)
            return outcome;
        // The row may have gone meanwhile; what was typed is then kept as the new row.
        if (outcome == RowVersion::Outcome::Gone)
            outcome = replaceRow(values, version) ? RowVersion::Outcome::Saved
                                                  : RowVersion::Outcome::Failed;
    } else {
        outcome = replaceRow(values, version) ? RowVersion::Outcome::Saved
                                              : RowVersion::Outcome::Failed;
    }
    // The transaction is committed only when the outcome is Saved.
    if (outcome == RowVersion::Outcome::Saved && !transaction.commit())
        outcome = RowVersion::Outcome::Failed;
    if (outcome == RowVersion::Outcome::Failed) {
        ShowMsg(m_prompter, QStringLiteral("사용자정보를 저장하지 못했습니다.\n") + db.lastError());
    }
    return outcome;
}

bool ShopStore::replaceRow(const QStringList &fields, qint64 version)
{
    Database &db = m_stores.base();
    // Every row is deleted first, so the table ends up holding exactly one row.
    if (!db.exec(QStringLiteral("delete from 사용자등록")))
        return false;
    const QStringList names = columns();
    QVariantList params {kRowCode};
    for (const QString &value : fields)
        params << value;
    // The twelve placeholders are filled by the code, the ten fields and the new version. For
    // example, a version of 3 is stored as 4.
    params << version + 1;
    return db.exec(QStringLiteral("insert into 사용자등록 (코드, ")
                           + names.join(QStringLiteral(", ")) + QStringLiteral(", ")
                           + RowVersion::column()
                           + QStringLiteral(") values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   params);
}

QString ShopStore::shopName()
{
    const QVariant name = m_stores.base().scalar(
            QStringLiteral("select 사용자명 from 사용자등록 order by 코드 limit 1"));
    // A missing row or a null name gives an empty string.
    return name.isNull() ? QString() : name.toString();
}
