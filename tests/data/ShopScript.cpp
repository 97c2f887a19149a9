/*
 * Applies a scripted list of steps to a test shop through its store classes, so that two shops can
 * later be read and compared. Each step has a verb, a label and "name=value" texts. `step` picks a
 * store by the verb, loads or builds the record, applies the values and writes it back. `m_keys`
 * maps each label to the key a store handed back, so later steps can name earlier rows by label.
 * `m_lineOwner` keeps each ledger line's customer and `m_partTable` keeps each part's table. A
 * change or delete step must come after the step that gave its label, or its key is 0.
 */
#include "ShopScript.h"

#include "BankbookStore.h"
#include "CodeStore.h"
#include "CustomerStore.h"
#include "EstimateStore.h"
#include "ExpiryStore.h"
#include "LedgerStore.h"
#include "MemoStore.h"
#include "NoticeStore.h"
#include "PartStore.h"
#include "PasswordStore.h"
#include "ShopStore.h"
#include "StatementStore.h"
#include "TestShop.h"

namespace {

// The "name=value" texts of a step.
class Values
{
public:
    // Splits each text at its first '=' only, so "메모=a=b" becomes ("메모", "a=b"). A text with no
    // '=' gets indexOf -1, and since left(-1) and mid(0) both return the whole string, it becomes
    // a pair of that text with itself.
    explicit Values(const QStringList &texts)
    {
        for (const QString &t : texts) {
            const qsizetype at = t.indexOf(QLatin1Char('='));
            m_pairs << qMakePair(t.left(at), t.mid(at + 1));
        }
    }

    // True whenever the name appears at all, even as "name=" with an empty value. That is why such
    // a step can set a field to empty text.
    bool has(const QString &name) const { return !all(name).isEmpty(); }
    // Gives the first value for the name, or an empty string if there is none. `number` turns that
    // into 0 when it is not a whole number.
    QString text(const QString &name) const { return all(name).value(0); }
    qint64 number(const QString &name) const { return text(name).toLongLong(); }
    // Keeps every value for the name in step order, duplicates included. Repeated "행" texts rely
    // on this to become several estimate rows.
    QStringList all(const QString &name) const
    {
        QStringList out;
        for (const auto &p : m_pairs) {
            if (p.first == name)
                out << p.second;
        }
        return out;
    }
    const QList<QPair<QString, QString>> &pairs() const { return m_pairs; }

private:
    QList<QPair<QString, QString>> m_pairs;
};

// Every pair of a customer step comes through here. A column that matches no field name is
// silently ignored. "주민번호" is split at its first '-', so "123-4567" sets "123" and "4567", and a
// value with no '-' leaves the second part empty.
void setCustomerField(CustomerRecord &r, const QString &column, const QString &value)
{
    if (column == QStringLiteral("차량번호")) {
        r.setVehicle(value);
    } else if (column == QStringLiteral("주민번호")) {
        r[CustomerRecord::ResidentFirst] = value.section(QLatin1Char('-'), 0, 0);
        r[CustomerRecord::ResidentSecond] = value.section(QLatin1Char('-'), 1);
    } else {
        for (int f = 0; f < CustomerRecord::FieldCount; ++f) {
            if (CustomerRecord::columnName(f) == column)
                r[f] = value;
        }
    }
}

// Only the fields the step names are overwritten. A change step therefore keeps every other value
// of the loaded line.
void setLineFields(LedgerLine &l, const Values &v)
{
    if (v.has(QStringLiteral("정비일자")))
        l.date = v.text(QStringLiteral("정비일자"));
    if (v.has(QStringLiteral("부품명")))
        l.text = v.text(QStringLiteral("부품명"));
    if (v.has(QStringLiteral("규격")))
        l.spec = v.text(QStringLiteral("규격"));
    if (v.has(QStringLiteral("판매단가")))
        l.price = v.number(QStringLiteral("판매단가"));
    if (v.has(QStringLiteral("수량")))
        l.quantity = v.number(QStringLiteral("수량"));
    if (v.has(QStringLiteral("활인")))
        l.discount = v.number(QStringLiteral("활인"));
    if (v.has(QStringLiteral("입금액")))
        l.paid = v.number(QStringLiteral("입금액"));
    if (v.has(QStringLiteral("주행")))
        l.mileage = v.number(QStringLiteral("주행"));
    if (v.has(QStringLiteral("정비담당")))
        l.mechanic = v.text(QStringLiteral("정비담당"));
}

// "부품명|규격|단위|단가|수량|금액|비고", one estimate row.
EstimateRow estimateRow(int row, const QString &text)
{
    const QStringList c = text.split(QLatin1Char('|'));
    EstimateRow r;
    r.row = row;
    r.name = c.value(0);
    r.spec = c.value(1);
    r.unit = c.value(2);
    r.price = c.value(3).toLongLong();
    r.quantity = c.value(4).toLongLong();
    r.amount = c.value(5).toLongLong();
    r.remark = c.value(6);
    return r;
}

void setEstimateFields(Estimate &e, const Values &v)
{
    if (v.has(QStringLiteral("고객명")))
        e.customerName = v.text(QStringLiteral("고객명"));
    if (v.has(QStringLiteral("견적일자")))
        e.date = v.text(QStringLiteral("견적일자"));
    if (v.has(QStringLiteral("차량번호")))
        e.vehicle = v.text(QStringLiteral("차량번호"));
    if (v.has(QStringLiteral("차량명")))
        e.model = v.text(QStringLiteral("차량명"));
    // If any "행" is given, all stored rows are replaced and renumbered from 1. If none is given,
    // the loaded rows stay as they are.
    const QStringList rows = v.all(QStringLiteral("행"));
    if (!rows.isEmpty()) {
        e.rows.clear();
        for (int i = 0; i < rows.size(); ++i)
            e.rows << estimateRow(i + 1, rows[i]);
    }
}

void setPartFields(PartRecord &p, const Values &v)
{
    if (v.has(QStringLiteral("부품명")))
        p.name = v.text(QStringLiteral("부품명"));
    if (v.has(QStringLiteral("규격")))
        p.spec = v.text(QStringLiteral("규격"));
    if (v.has(QStringLiteral("단위")))
        p.unit = v.text(QStringLiteral("단위"));
    if (v.has(QStringLiteral("판매단가")))
        p.price = v.number(QStringLiteral("판매단가"));
    if (v.has(QStringLiteral("매입단가")))
        p.cost = v.number(QStringLiteral("매입단가"));
}

// Any name other than "참조부품", empty included, picks the catalogue.
PartTable partTable(const QString &name)
{
    return name == QStringLiteral("참조부품") ? PartTable::Reference : PartTable::Catalogue;
}

} // namespace

ShopScript::ShopScript(TestShop &shop)
    : m_shop(shop)
{ }

// Stops at the first failing step. The steps before it stay applied to the shop.
bool ShopScript::run(const QList<ShopStep> &steps)
{
    for (const ShopStep &s : steps) {
        if (!step(s))
            return false;
    }
    return true;
}

// Always returns false, so callers can write `action || fail(...)`. The error reads "verb label:
// why".
bool ShopScript::fail(const ShopStep &s, const QString &why)
{
    m_error = QStringLiteral("%1 %2: %3").arg(s.verb, s.label, why);
    return false;
}

bool ShopScript::step(const ShopStep &s)
{
    Stores &stores = m_shop.stores();
    const Values v(s.values);
    // A label that no earlier step gave has key 0. For the create-or-change verbs, 0 means insert.
    const qint64 self = m_keys.value(s.label);
    const qint64 customer = m_keys.value(v.text(QStringLiteral("고객")));
    // Records the label even when the store returned 0 for a failed insert. It then returns false,
    // so the `|| fail` that follows reports the store's error.
    const auto given = [this, &s](qint64 key) {
        m_keys.insert(s.label, key);
        m_labelsOf[s.verb] << s.label;
        return key != 0;
    };

    if (s.verb == QStringLiteral("customer") || s.verb == QStringLiteral("change customer")) {
        CustomerStore store(stores);
        CustomerRecord loaded;
        // A customer is loaded first, so only the step's columns change. `loaded` stays unedited
        // and goes to update next to the edited copy.
        if (self != 0) {
            const auto found = store.load(self);
            if (!found)
                return fail(s, QStringLiteral("not found ") + store.lastError());
            loaded = *found;
        }
        CustomerRecord r = loaded;
        for (const auto &[column, value] : v.pairs())
            setCustomerField(r, column, value);
        // With no key yet, the step inserts, even under the verb "change customer".
        if (self == 0)
            return given(store.insert(r.cut())) || fail(s, store.lastError());
        return store.update(r.cut(&loaded), loaded) == CustomerStore::UpdateResult::Updated
                || fail(s, store.lastError());
    }
    if (s.verb == QStringLiteral("delete customer")) {
        CustomerStore store(stores);
        return store.remove(self) || fail(s, store.lastError());
    }

    // Built here because every verb from this point on, except the ledger ones, returns before
    // using it.
    LedgerStore ledger(stores);
    if (s.verb == QStringLiteral("line") || s.verb == QStringLiteral("payment")) {
        // The owner is remembered because changing or deleting a line later needs that customer's
        // lines.
        m_lineOwner.insert(s.label, customer);
        if (s.verb == QStringLiteral("payment")) {
            return given(ledger.insertPayment(customer, v.text(QStringLiteral("정비일자")),
                                              v.number(QStringLiteral("입금액"))))
                    || fail(s, ledger.lastError());
        }
        LedgerLine l;
        l.customer = customer;
        // "부품" names a part step's label; with no such label the part code is 0.
        l.partCode = m_keys.value(v.text(QStringLiteral("부품")));
        setLineFields(l, v);
        // Amounts are checked before inserting. A line whose totals do not fit is refused without
        // touching the store.
        if (!l.computeAmounts())
            return fail(s, QStringLiteral("amounts do not fit"));
        return given(ledger.insertLine(l)) || fail(s, ledger.lastError());
    }
    if (s.verb == QStringLiteral("change line") || s.verb == QStringLiteral("change payment")) {
        // Finds the line by scanning its owner's lines for the label's key. The loop works on a
        // copy, so the edit reaches the store only through updateLine.
        const auto lines = ledger.lines(m_lineOwner.value(s.label));
        if (!lines)
            return fail(s, ledger.lastError());
        for (LedgerLine l : *lines) {
            if (l.lineCode != self)
                continue;
            setLineFields(l, v);
            // Payments keep their amounts as typed; only work lines are recomputed.
            if (!l.isPayment() && !l.computeAmounts())
                return fail(s, QStringLiteral("amounts do not fit"));
            return ledger.updateLine(l) || fail(s, ledger.lastError());
        }
        return fail(s, QStringLiteral("no such line"));
    }
    if (s.verb == QStringLiteral("delete line"))
        return ledger.deleteLine(self, m_lineOwner.value(s.label)) || fail(s, ledger.lastError());
    if (s.verb == QStringLiteral("status")) {
        StatementStore statement(stores);
        return statement.setStatus(self, v.text(QStringLiteral("상태")))
                || fail(s, statement.lastError());
    }

    EstimateStore estimates(stores);
    if (s.verb == QStringLiteral("estimate") || s.verb == QStringLiteral("change estimate")) {
        Estimate e;
        if (self != 0) {
            const auto found = estimates.load(self);
            if (!found)
                return fail(s, QStringLiteral("not kept ") + estimates.lastError());
            e = *found;
        }
        setEstimateFields(e, v);
        const qint64 code = estimates.save(e);
        if (self == 0)
            return given(code) || fail(s, estimates.lastError());
        // Saving a kept estimate must hand back the same code. Otherwise the step fails and shows
        // the code it got.
        return code == self
                || fail(s, QStringLiteral("kept as %1 %2").arg(code).arg(estimates.lastError()));
    }
    if (s.verb == QStringLiteral("delete estimate"))
        return estimates.remove(self) || fail(s, estimates.lastError());
    if (s.verb == QStringLiteral("estimate to ledger") || s.verb == QStringLiteral("work table")) {
        const auto e = estimates.load(self);
        if (!e)
            return fail(s, QStringLiteral("not kept ") + estimates.lastError());
        // Both verbs work from the stored estimate. Moving to the ledger turns its rows into lines
        // for the "고객" customer on the "일자" date.
        if (s.verb == QStringLiteral("work table"))
            return estimates.fillWorkTable(e->rows) || fail(s, estimates.lastError());
        const QString date = v.text(QStringLiteral("일자"));
        return estimates.moveToLedger(self, e->ledgerLines(customer, date), date, customer)
                || fail(s, estimates.lastError());
    }

    if (s.verb == QStringLiteral("expiry")) {
        ExpiryStore expiry(stores);
        for (const auto &[column, date] : v.pairs()) {
            // Any column other than the insurance column counts as inspection. Pairs are written
            // in step order, and the step stops at the first one that is not Updated.
            const ExpiryKind kind = column == ExpiryStore::column(ExpiryKind::Insurance)
                    ? ExpiryKind::Insurance
                    : ExpiryKind::Inspection;
            if (expiry.setExpiry(self, kind, date) != ExpiryStore::UpdateResult::Updated)
                return fail(s, expiry.lastError());
        }
        return true;
    }
    if (s.verb == QStringLiteral("memo")) {
        MemoStore memo(stores.base());
        // Tells save whether a memo already exists for the key.
        return memo.save(self, v.text(QStringLiteral("메모")), memo.hasMemo(self))
                || fail(s, memo.lastError());
    }

    CodeStore codes(stores.base());
    if (s.verb == QStringLiteral("code")) {
        return given(codes.add(v.text(QStringLiteral("gubun")), v.text(QStringLiteral("name"))))
                || fail(s, codes.lastError());
    }
    if (s.verb == QStringLiteral("rename code")) {
        auto code = codes.load(self);
        if (!code)
            return fail(s, QStringLiteral("not found ") + codes.lastError());
        // Both name and category are taken from the step. A step that leaves one out sets it to
        // empty text.
        code->name = v.text(QStringLiteral("name"));
        code->category = v.text(QStringLiteral("gubun"));
        return codes.rename(*code) == RowVersion::Outcome::Saved || fail(s, codes.lastError());
    }
    if (s.verb == QStringLiteral("delete code"))
        return codes.remove(self) || fail(s, codes.lastError());

    if (s.verb == QStringLiteral("part") || s.verb == QStringLiteral("change part")
        || s.verb == QStringLiteral("delete part")) {
        // A new part goes to the table named by "table". Changes and deletes use the table
        // remembered when that label was created.
        const PartTable table = s.verb == QStringLiteral("part")
                ? partTable(v.text(QStringLiteral("table")))
                : m_partTable.value(s.label);
        PartStore parts(stores.base(), table);
        if (s.verb == QStringLiteral("delete part"))
            return parts.remove(self) || fail(s, parts.lastError());
        PartRecord p;
        if (self != 0) {
            const auto found = parts.load(self);
            if (!found)
                return fail(s, QStringLiteral("not found ") + parts.lastError());
            p = *found;
        }
        setPartFields(p, v);
        if (self != 0)
            return parts.update(p) == RowVersion::Outcome::Saved || fail(s, parts.lastError());
        // The table is remembered under the label before inserting, whatever the outcome.
        m_partTable.insert(s.label, table);
        return given(parts.insert(p)) || fail(s, parts.lastError());
    }

    if (s.verb == QStringLiteral("bankbook")) {
        BankbookStore bankbook(stores);
        return bankbook.setPosition(self, int(v.number(QStringLiteral("line"))))
                || fail(s, bankbook.lastError());
    }
    if (s.verb == QStringLiteral("notice")) {
        NoticeStore notice(stores.base());
        const auto stored = notice.load();
        if (!stored)
            return fail(s, notice.lastError());
        // Only the text is replaced; the rest of the stored notice, such as its version, is kept
        // for save.
        NoticeText typed = *stored;
        typed.text = v.text(QStringLiteral("안내장내역"));
        return notice.save(typed) == RowVersion::Outcome::Saved || fail(s, notice.lastError());
    }
    if (s.verb == QStringLiteral("shop")) {
        ShopStore shop(stores, m_shop.prompter());
        // load fills the row and version that save must get back.
        int row = 0;
        qint64 version = 0;
        QStringList fields = shop.load(&row, &version);
        const QStringList columns = ShopStore::columns();
        for (const auto &[column, value] : v.pairs())
            fields[columns.indexOf(column)] = value;
        return shop.save(fields, row, version) == RowVersion::Outcome::Saved
                || fail(s, QStringLiteral("refused"));
    }
    if (s.verb == QStringLiteral("password")) {
        PasswordStore passwords(stores, m_shop.prompter());
        return passwords.replace(v.text(QStringLiteral("암호")))
                || fail(s, QStringLiteral("refused"));
    }
    if (s.verb == QStringLiteral("postal")) {
        // The postal codes come from outside the program: no store class writes them.
        Database &db = stores.postal();
        // Writes the postal row straight into the postal database with bound values.
        return db.exec(QStringLiteral("INSERT INTO 우편번호 (우편번호, 시도, 구군, 동면, 번지) "
                                      "VALUES (?, ?, ?, ?, ?)"),
                       {v.text(QStringLiteral("우편번호")), v.text(QStringLiteral("시도")),
                        v.text(QStringLiteral("구군")), v.text(QStringLiteral("동면")),
                        v.text(QStringLiteral("번지"))})
                || fail(s, db.lastError());
    }
    // A verb matching none above stops the run.
    return fail(s, QStringLiteral("unknown verb"));
}
