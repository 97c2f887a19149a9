#pragma once

#include "PartStore.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class TestShop;

// One action of a scripted shop, written as data: a verb, the label the action's new record
// is known by afterwards (or the label of the record it acts on) and its values as
// "name=value" texts. Records are named by labels, never by keys, so that one script runs on
// any store and the keys each engine gave can be compared afterwards.
struct ShopStep
{
    QString verb;
    QString label;
    QStringList values;
};

// Runs a script through the store classes of a shop, the way the screens call them. The
// verbs:
//   customer / change customer / delete customer   고객 columns (차량번호, 주민번호 whole)
//   line / change line / delete line / status      정비내역 columns; 고객=<label>
//   payment / change payment                        고객, 정비일자, 입금액
//   estimate / change estimate / delete estimate    견적 header, rows
//   "행=부품명|규격|단위|단가|수량|금액|비고" estimate to ledger / work table                 the
//   kept estimate's rows expiry                                           보험만기 or 검사만기 of a
//   customer memo                                             메모 of a customer ("" removes it)
//   code / rename code / delete code                gubun, name
//   part / change part / delete part                table (정비부품, 참조부품), the columns
//   bankbook / notice / shop / password / postal     the one record each
class ShopScript
{
public:
    explicit ShopScript(TestShop &shop);

    // False at the first action a store refused; error() says which and why.
    bool run(const QList<ShopStep> &steps);
    QString error() const { return m_error; }

    // The key a label stands for; 0 for a label never given (or of a deleted record).
    qint64 key(const QString &label) const { return m_keys.value(label); }
    QStringList labels(const QString &verb) const { return m_labelsOf.value(verb); }

private:
    bool step(const ShopStep &s);
    bool fail(const ShopStep &s, const QString &why);

    TestShop &m_shop;
    QHash<QString, qint64> m_keys;
    QHash<QString, QStringList> m_labelsOf; // the labels each creating verb gave, in order
    QHash<QString, qint64> m_lineOwner; // a line's label -> its customer's key
    QHash<QString, PartTable> m_partTable;
    QString m_error;
};
