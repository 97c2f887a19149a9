// Drives the store classes with random actions on a shop until it is killed: customers
// added and deleted, service lines inserted, changed and deleted, payments. Each action is
// logged before it starts and again once the store reported it done (see WriterAction); the
// crash test kills this process at random moments and checks the stores against the log.
//
//   crashwriter <data root> <log file> <seed> [postgresql://… of a server database]
//
// Prints "ready" once the stores are open; exits only on a failure, which it logs.
#include "CustomerStore.h"
#include "LedgerStore.h"
#include "ScriptedPrompter.h"
#include "Stores.h"
#include "WriterAction.h"

#include <QCoreApplication>
#include <QFile>
#include <QMap>
#include <QRandomGenerator>

#include <cstdio>

namespace {

// Two of these texts contain an apostrophe, so quoted text passes through every store call the
// writer makes.
const QStringList kNames = {QStringLiteral("홍길동"), QStringLiteral("김철수"),
                            QStringLiteral("O'Brien"), QStringLiteral("이영희")};
const QStringList kParts = {QStringLiteral("엔진오일"), QStringLiteral("O'ring 교환"),
                            QStringLiteral("브레이크패드"), QStringLiteral("와이퍼")};

// Keeps its own picture of the shop: the customer keys, and the lines by their key. Every action
// picks from records that exist, and the picture changes only after a store reports success.
class Writer
{
public:
    Writer(Stores &stores, QFile &log, quint32 seed)
        : m_customers(stores)
        , m_ledger(stores)
        , m_log(log)
        , m_random(seed)
    { }

    // What the shop holds already (an earlier writer was killed on it).
    bool load()
    {
        // An empty Company search lists every customer, and the last cell of each row is taken as
        // the customer key.
        const auto rows = m_customers.customers(SearchKind::Company, QString());
        if (!rows)
            return fail(m_customers.lastError());
        for (const QStringList &row : *rows) {
            const qint64 code = row.last().toLongLong();
            const auto lines = m_ledger.lines(code);
            if (!lines)
                return fail(m_ledger.lastError());
            m_customerCodes << code;
            for (const LedgerLine &l : *lines)
                m_lines.insert(l.lineCode, l);
        }
        return true;
    }

    // One random action, logged before and after; false when a store reported a failure.
    bool step()
    {
        // Below three customers the writer always adds one. This keeps deleteCustomer and pick
        // from drawing on an empty list.
        if (m_customerCodes.size() < 3)
            return addCustomer();
        // Rolls 0–9 add a customer, 10–19 delete one, 20–49 insert a line, 50–64 store a payment,
        // 65–84 update a line and 85–99 delete one. When no lines exist, every roll from 20 up
        // inserts, so a roll of 90 with an empty map becomes insertLine.
        const int roll = m_random.bounded(100);
        if (roll < 10)
            return addCustomer();
        if (roll < 20)
            return deleteCustomer();
        if (roll < 50 || m_lines.isEmpty())
            return insertLine();
        if (roll < 65)
            return payment();
        if (roll < 85)
            return updateLine();
        return deleteLine();
    }

    bool fail(const QString &error)
    {
        // readLog skips this line because it is neither begin nor done, so a failure adds no
        // action.
        write(QStringLiteral("failed\t%1\n").arg(error).toUtf8());
        return false;
    }

private:
    bool addCustomer()
    {
        CustomerRecord record;
        record[CustomerRecord::Name] = pick(kNames);
        // The region number is 10–99 and the serial 1000–9999, giving for example "23가4567".
        record[CustomerRecord::VehicleNumber] = QStringLiteral("%1가%2")
                                                        .arg(m_random.bounded(10, 100))
                                                        .arg(m_random.bounded(1000, 10000));
        WriterAction a;
        a.kind = WriterAction::AddCustomer;
        a.content = WriterAction::customerContent(record[CustomerRecord::Name], record.vehicle());
        // The begin line is flushed before the insert, so a kill during the insert leaves a begin
        // line with no done line after it.
        write(a.beginText());
        const qint64 code = m_customers.insert(record);
        if (code == 0)
            return fail(m_customers.lastError());
        write(WriterAction::doneText(code));
        m_customerCodes << code;
        return true;
    }

    bool deleteCustomer()
    {
        WriterAction a;
        a.kind = WriterAction::DeleteCustomer;
        a.customer = pick(m_customerCodes);
        write(a.beginText());
        if (!m_customers.remove(a.customer))
            return fail(m_customers.lastError());
        // A delete has no new key, so its done line carries 0.
        write(WriterAction::doneText(0));
        m_customerCodes.removeOne(a.customer);
        // The deleted customer's lines are dropped from the picture as well, so updateLine and
        // deleteLine never pick them.
        m_lines.removeIf([&a](const auto &entry) { return entry.value().customer == a.customer; });
        return true;
    }

    bool insertLine()
    {
        LedgerLine l;
        l.customer = pick(m_customerCodes);
        l.date = date();
        l.text = pick(kParts);
        l.price = m_random.bounded(1, 100) * 1000;
        l.quantity = m_random.bounded(1, 4);
        // The discount is either 0 or 500.
        l.discount = m_random.bounded(2) * 500;
        l.computeAmounts();
        return storeNew(WriterAction::InsertLine, l);
    }

    bool payment()
    {
        // What LedgerStore::insertPayment stores.
        LedgerLine l;
        l.customer = pick(m_customerCodes);
        l.date = date();
        l.kind = LineKind::Payment;
        l.text = LedgerLine::paymentText();
        l.spec = QStringLiteral("0");
        l.paid = m_random.bounded(1, 50) * 1000;
        return storeNew(WriterAction::Payment, l);
    }

    bool storeNew(WriterAction::Kind kind, LedgerLine l)
    {
        WriterAction a;
        a.kind = kind;
        a.customer = l.customer;
        a.content = WriterAction::lineContent(l);
        write(a.beginText());
        // The store gives the new key, or 0 when it refused the line.
        l.lineCode = kind == WriterAction::Payment
                ? m_ledger.insertPayment(l.customer, l.date, l.paid)
                : m_ledger.insertLine(l);
        if (l.lineCode == 0)
            return fail(m_ledger.lastError());
        write(WriterAction::doneText(l.lineCode));
        // The kept line is the one that was logged, now with its key, so a later update starts
        // from the logged fields.
        m_lines.insert(l.lineCode, l);
        return true;
    }

    bool updateLine()
    {
        // step reaches this point only when m_lines is not empty, so pick has keys to draw from.
        LedgerLine l = m_lines.value(pick(m_lines.keys()));
        // A payment gains 1000 in paid. Any other line gets a new quantity of 1–3 and a discount
        // of 0, 500 or 1000, and its amounts are then recomputed.
        if (l.isPayment()) {
            l.paid += 1000;
        } else {
            l.quantity = m_random.bounded(1, 4);
            l.discount = m_random.bounded(3) * 500;
            l.computeAmounts();
        }
        WriterAction a;
        a.kind = WriterAction::UpdateLine;
        a.customer = l.customer;
        a.line = l.lineCode;
        a.content = WriterAction::lineContent(l);
        write(a.beginText());
        if (!m_ledger.updateLine(l))
            return fail(m_ledger.lastError());
        write(WriterAction::doneText(0));
        m_lines.insert(l.lineCode, l);
        return true;
    }

    bool deleteLine()
    {
        const LedgerLine l = m_lines.value(pick(m_lines.keys()));
        WriterAction a;
        a.kind = WriterAction::DeleteLine;
        a.customer = l.customer;
        a.line = l.lineCode;
        write(a.beginText());
        if (!m_ledger.deleteLine(l.lineCode, l.customer))
            return fail(m_ledger.lastError());
        write(WriterAction::doneText(0));
        m_lines.remove(l.lineCode);
        return true;
    }

    template<typename T>
    T pick(const QList<T> &from)
    {
        // bounded(n) gives 0 to n-1, so from must not be empty.
        return from.at(m_random.bounded(int(from.size())));
    }

    // The day is 10–28, so it always has two digits and the dates sort as text.
    QString date() { return QStringLiteral("2024.05.%1").arg(m_random.bounded(10, 29)); }

    // Into the kernel before the next action: a killed process loses none of it.
    void write(const QByteArray &text)
    {
        m_log.write(text);
        m_log.flush();
    }

    CustomerStore m_customers;
    LedgerStore m_ledger;
    QFile &m_log;
    QRandomGenerator m_random;
    QList<qint64> m_customerCodes;
    QMap<qint64, LedgerLine> m_lines;
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Each exit code says where the writer stopped: 2 for the arguments, 3 for the log, 4 for the
    // stores, 5 for load, and 6 for a refused action.
    if (argc < 4)
        return 2;
    QFile log(QString::fromLocal8Bit(argv[2]));
    // Append mode keeps the lines of an earlier writer killed on the same shop, so one log covers
    // all the runs.
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append))
        return 3;
    ScriptedPrompter prompter;
    std::optional<ServerSettings> server;
    if (argc > 4) {
        server = ServerSettings::fromUrl(QString::fromLocal8Bit(argv[4]));
        if (!server)
            return 2;
    }
    Stores stores(DataPaths::fromRoot(QString::fromLocal8Bit(argv[1])), server);
    // The writer is built before the stores open so that fail can log a store that does not open.
    // A seed that is not a number reads as 0.
    Writer writer(stores, log, QByteArray(argv[3]).toUInt());
    if (!stores.openBase(prompter) || !stores.openMaintenance(prompter)) {
        writer.fail(QStringLiteral("the stores do not open"));
        return 4;
    }
    if (!writer.load())
        return 5;
    // "ready" is flushed only after load, so the killer starts its clock once the writer is really
    // writing.
    std::printf("ready\n");
    std::fflush(stdout);
    // step returns false only after logging a failure, so the loop ends either on a failure or by
    // the kill.
    while (writer.step()) { }
    return 6;
}
