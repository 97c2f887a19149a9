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
    return count.toInt() == 0;
}

QStringList ShopStore::load(int *rowCode)
{
    QStringList fields(kFieldCount);
    *rowCode = kNoRow;
    Cursor row;
    if (!OpenTbl(m_prompter, m_stores.base(), row,
                 QStringLiteral("select * from 사용자등록 order by 코드 limit 1"))
        || row.isEmpty()) {
        return fields;
    }
    const QStringList names = columns();
    for (int i = 0; i < kFieldCount; ++i)
        fields[i] = row.text(names.at(i));
    *rowCode = row.value(QStringLiteral("코드")).toInt();
    return fields;
}

bool ShopStore::save(const QStringList &fields, int rowCode)
{
    Database &db = m_stores.base();
    QStringList values = fields;
    values.resize(kFieldCount);

    Transaction transaction(db);
    bool ok = true;
    if (rowCode == kRowCode) {
        const QStringList names = columns();
        QStringList assignments;
        for (const QString &name : names)
            assignments << name + QStringLiteral(" = ?");
        QVariantList params;
        for (const QString &value : values)
            params << value;
        params << kRowCode;
        ok = db.exec(QStringLiteral("update 사용자등록 set ")
                             + assignments.join(QStringLiteral(", "))
                             + QStringLiteral(" where 코드 = ?"),
                     params);
        // The row may have gone meanwhile; what was typed is then kept as the new row.
        if (ok && rowCount(kRowCode) == 0)
            ok = replaceRow(values);
    } else {
        ok = replaceRow(values);
    }
    if (ok)
        ok = transaction.commit();
    if (!ok) {
        ShowMsg(m_prompter, QStringLiteral("사용자정보를 저장하지 못했습니다.\n") + db.lastError());
    }
    return ok;
}

int ShopStore::rowCount(int code)
{
    return m_stores.base()
            .scalar(QStringLiteral("select count(*) from 사용자등록 where 코드 = ?"), {code})
            .toInt();
}

bool ShopStore::replaceRow(const QStringList &fields)
{
    Database &db = m_stores.base();
    if (!db.exec(QStringLiteral("delete from 사용자등록")))
        return false;
    const QStringList names = columns();
    QVariantList params {kRowCode};
    for (const QString &value : fields)
        params << value;
    return db.exec(QStringLiteral("insert into 사용자등록 (코드, ")
                           + names.join(QStringLiteral(", "))
                           + QStringLiteral(") values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   params);
}

QString ShopStore::shopName()
{
    const QVariant name = m_stores.base().scalar(
            QStringLiteral("select 사용자명 from 사용자등록 order by 코드 limit 1"));
    return name.isNull() ? QString() : name.toString();
}
