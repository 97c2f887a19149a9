/*
 * Keeps a customer's ledger lines as a Qt table model and carries each write to the LedgerStore.
 * Grid column Date is model column 0, and row 1 is model row 0. text and assign translate between
 * cell texts and LedgerLine fields. Writing a non-empty text past the last row grows the model, so
 * a new line begins when the free row gets its first value. store, remove and addPayment go
 * through the store and keep its error in m_lastError for the caller to show. load and clear reset
 * the model, and each cell write emits dataChanged for its cells.
 */
#include "LedgerLines.h"

#include "LedgerStore.h"
#include "NumberFormat.h"

namespace {

// An amount cell shows nothing for zero.
QString numberText(qint64 value)
{
    return value == 0 ? QString() : QString::number(value);
}

// Texts stored as "0" by older versions show as empty cells.
QString textOrEmpty(const QString &text)
{
    return text == QLatin1String("0") ? QString() : text;
}

// The amount or code a number column holds (const or not as the line is).
template<typename Line>
auto numberField(Line &line, int col) -> decltype(&line.price)
{
    // Text columns give nullptr, so text() returns an empty string for them and assign leaves the
    // line unchanged.
    switch (col) {
    case LedgerLines::Price:
        return &line.price;
    case LedgerLines::Quantity:
        return &line.quantity;
    case LedgerLines::Amount:
        return &line.amount;
    case LedgerLines::Discount:
        return &line.discount;
    case LedgerLines::Due:
        return &line.due;
    case LedgerLines::Paid:
        return &line.paid;
    case LedgerLines::Mileage:
        return &line.mileage;
    case LedgerLines::Customer:
        return &line.customer;
    case LedgerLines::PartCode:
        return &line.partCode;
    case LedgerLines::LineCode:
        return &line.lineCode;
    default:
        return nullptr;
    }
}

} // namespace

LedgerLines::LedgerLines(LedgerStore &store, QObject *parent)
    : QAbstractTableModel(parent)
    , m_store(store)
{ }

bool LedgerLines::load(qint64 customer)
{
    const auto lines = m_store.lines(customer);
    // A failed read keeps the rows and the customer that were loaded before.
    if (!lines) {
        m_lastError = m_store.lastError();
        return false;
    }
    beginResetModel();
    m_customer = customer;
    m_rows = *lines;
    endResetModel();
    return true;
}

void LedgerLines::clear()
{
    beginResetModel();
    m_customer = 0;
    m_rows.clear();
    endResetModel();
}

QString LedgerLines::text(int col, int row) const
{
    if (row < 1 || row > m_rows.size())
        return {};
    const LedgerLine &l = m_rows.at(row - 1);
    // Only a stored line shows its kind and customer, and a payment shows its method in the
    // Mechanic cell.
    const bool stored = l.lineCode != 0;
    switch (col) {
    case Date:
        return l.date;
    case Text:
        return l.text;
    case Mechanic:
        if (stored && l.isPayment())
            return PaymentMethods::name(l.method);
        return textOrEmpty(l.mechanic);
    case Spec:
        return textOrEmpty(l.spec);
    case Kind:
        return stored ? LedgerLine::kindText(l.kind) : QString();
    case Customer:
        return stored ? numberText(l.customer) : QString();
    default:
        if (const auto *value = numberField(l, col))
            return numberText(*value);
        return {};
    }
}

LedgerLine *LedgerLines::lineAt(int row)
{
    if (row < 1)
        return nullptr;
    // Example: with 3 rows, row 5 inserts model rows 3 and 4, and the size becomes 5.
    if (row > m_rows.size()) {
        beginInsertRows({}, int(m_rows.size()), row - 1);
        m_rows.resize(row);
        endInsertRows();
    }
    return &m_rows[row - 1];
}

void LedgerLines::changed(int row, int first, int last)
{
    emit dataChanged(index(row - 1, first - 1), index(row - 1, last - 1));
}

void LedgerLines::setText(int col, int row, const QString &text)
{
    // An empty text past the last row creates no row, and a column outside Date..ColumnCount is
    // ignored.
    if (col < Date || col > ColumnCount || (text.isEmpty() && row > m_rows.size()))
        return;
    LedgerLine *l = lineAt(row);
    if (!l)
        return;
    assign(*l, col, text);
    changed(row, col, col);
}

void LedgerLines::assign(LedgerLine &l, int col, const QString &text)
{
    switch (col) {
    case Date:
        l.date = text;
        break;
    case Text:
        l.text = text;
        break;
    case Mechanic:
        // A payment has no mechanic: the cell is its method, and a text that names none
        // leaves the method as it was.
        if (l.lineCode != 0 && l.isPayment()) {
            if (const auto method = PaymentMethods::fromText(text))
                l.method = *method;
        } else {
            l.mechanic = text;
        }
        break;
    case Spec:
        l.spec = text;
        break;
    case Kind:
        l.kind = LedgerLine::kindOf(text);
        break;
    default:
        if (qint64 *value = numberField(l, col))
            *value = ParseWholeNumber(text, 18).value_or(0);
        break;
    }
}

void LedgerLines::setNumber(int col, int row, qint64 value)
{
    // Zero becomes an empty text, so setting zero past the last row adds nothing.
    setText(col, row, numberText(value));
}

void LedgerLines::clearCells(int row, int first, int last)
{
    if (row < 1 || row > m_rows.size())
        return;
    // An empty cell: no text, a zero amount, a service line.
    for (int col = first; col <= last; ++col)
        assign(m_rows[row - 1], col, QString());
    changed(row, first, last);
}

LedgerLine LedgerLines::line(int row) const
{
    return row >= 1 && row <= m_rows.size() ? m_rows.at(row - 1) : LedgerLine();
}

bool LedgerLines::isStored(int row) const
{
    return line(row).lineCode != 0;
}

bool LedgerLines::isPayment(int row) const
{
    return isStored(row) && line(row).isPayment();
}

bool LedgerLines::takesTyping(int col, int row) const
{
    switch (col) {
    case Text:
    case Price:
    case Quantity:
    case Discount:
    case Mileage:
        return !isPayment(row);
    case Paid:
        return isPayment(row);
    default:
        return true;
    }
}

bool LedgerLines::recompute(int row)
{
    LedgerLine l = line(row);
    // computeAmounts works on a copy; only Amount and Due are written back to the row.
    if (!l.computeAmounts())
        return false;
    setNumber(Amount, row, l.amount);
    setNumber(Due, row, l.due);
    return true;
}

void LedgerLines::prepareAmounts(int row)
{
    if (isPayment(row))
        return;
    const LedgerLine l = line(row);
    // l is read before the quantity is set, but recompute reads the row again, so it sees the new
    // quantity. A price of 0 leaves the amounts unchanged.
    if (l.quantity == 0 && !l.text.isEmpty())
        setNumber(Quantity, row, 1);
    if (l.price != 0)
        recompute(row);
}

QList<LedgerLine> LedgerLines::datedLines() const
{
    QList<LedgerLine> lines;
    for (const LedgerLine &l : m_rows) {
        if (l.date.isEmpty())
            break;
        lines << l;
    }
    return lines;
}

bool LedgerLines::lineGone() const
{
    return m_store.lineGone();
}

bool LedgerLines::store(int row, bool isNew, const QString &workDate)
{
    LedgerLine l = line(row);
    if (l.date.isEmpty())
        l.date = workDate; // in the store only; the cell stays empty
    // A new line, or one without a customer, is stored under the loaded customer.
    if (isNew || l.customer == 0)
        l.customer = m_customer;
    if (isNew)
        l.kind = LineKind::Service;
    if (!l.amountsFit()) {
        m_lastError = QStringLiteral("금액이 너무 큽니다.");
        return false;
    }
    if (!isNew) {
        if (!m_store.updateLine(l)) {
            m_lastError = m_store.lastError();
            return false;
        }
        return true;
    }
    const qint64 code = m_store.insertLine(l);
    if (code == 0) {
        m_lastError = m_store.lastError();
        return false;
    }
    // Only after a successful insert does the row take its code, customer and kind, which makes it
    // count as stored.
    LedgerLine *stored = lineAt(row);
    stored->customer = l.customer;
    stored->kind = LineKind::Service;
    stored->lineCode = code;
    changed(row, Customer, ColumnCount);
    return true;
}

bool LedgerLines::remove(int row)
{
    if (!isStored(row))
        return false;
    // On failure, the row stays in the model.
    if (!m_store.deleteLine(line(row).lineCode, m_customer)) {
        m_lastError = m_store.lastError();
        return false;
    }
    discard(row);
    return true;
}

void LedgerLines::discard(int row)
{
    if (row < 1 || row > m_rows.size())
        return;
    beginRemoveRows({}, row - 1, row - 1);
    m_rows.removeAt(row - 1);
    endRemoveRows();
}

bool LedgerLines::addPayment(const QString &date, qint64 amount, const PaymentTerms &terms)
{
    if (m_store.insertPayment(m_customer, date, amount, terms) == 0) {
        m_lastError = m_store.lastError();
        return false;
    }
    return true;
}

std::optional<ReceivableSummary> LedgerLines::summary()
{
    // The summary is refreshed in the store for m_customer; an empty result leaves the store's
    // error in m_lastError.
    const auto summary = m_store.refreshSummary(m_customer);
    if (!summary)
        m_lastError = m_store.lastError();
    return summary;
}

int LedgerLines::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int LedgerLines::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(ColumnCount);
}

QVariant LedgerLines::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return text(index.column() + 1, index.row() + 1);
}

bool LedgerLines::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    // The text is taken as typed, and setData always reports success.
    setText(index.column() + 1, index.row() + 1, value.toString());
    return true;
}

Qt::ItemFlags LedgerLines::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const int col = index.column() + 1;
    // Editable columns run up to Mechanic, except Amount and Due; the hidden columns after
    // Mechanic are read-only.
    if (col <= Mechanic && col != Amount && col != Due)
        f |= Qt::ItemIsEditable;
    return f;
}
