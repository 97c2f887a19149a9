/*
 * Creates the fourteen line edits of a statement, places them with label panels in two group boxes
 * and filters their focus and Enter events. A box's index is its enum value, and that value
 * selects its label, its grid place and whether it is a date box, so kLabels and kPlaces must stay
 * in enum order. setCustomer records what it shows, so that mergeCustomer can tell boxes the user
 * has typed over from untouched ones.
 */
#include "StatementBoxes.h"

#include "CustomerRecord.h"
#include "DateBoxes.h"
#include "DateUtil.h"
#include "FieldKeys.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace {

using B = StatementBoxes;

// The label panel of each box, with the spacing that spreads it across its panel.
const char *const kLabels[B::BoxCount] = {
        "차  량  번  호",       "소     유     자",  "등  록   일  자", "차             종",
        "주              소",   "점검정비 의뢰일자", "주  행  거  리",  "사업자 등록번호",
        "업       체       명", "점검정비완료일자",  "정비업등록번호",  "주                소",
        "출   고    일   자",   "정 비 책 임 자",
};

// Registered is a date box but not a working date, so it is normalised when left but never filled
// with today.
bool isDateBox(int index)
{
    return index == B::Registered || index == B::Requested || index == B::Completed
            || index == B::Released;
}

bool isWorkDateBox(int index)
{
    return index == B::Requested || index == B::Completed || index == B::Released;
}

// Where a box sits in its frame: row, column pair (0 or 1), spanning both columns.
struct Place
{
    int row;
    int pair;
    bool wide;
};

// Entries 0–6 (owner) and 7–13 (shop) repeat the same rows; the two wide entries, the addresses,
// sit on row 2 and span three grid columns.
const Place kPlaces[B::BoxCount] = {
        {0, 0, false}, {0, 1, false}, {1, 0, false}, {1, 1, false}, {2, 0, true},
        {3, 0, false}, {3, 1, false}, {0, 0, false}, {0, 1, false}, {1, 0, false},
        {1, 1, false}, {2, 0, true},  {3, 0, false}, {3, 1, false},
};

// Every panel shares the same minimum width and style so the two frames line up.
QLabel *labelPanel(QWidget *parent, int index)
{
    auto *label = new QLabel(QString::fromUtf8(kLabels[index]), parent);
    label->setObjectName(QStringLiteral("lbl%1").arg(index));
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumWidth(118);
    label->setStyleSheet(QStringLiteral("QLabel { background: #e9edf2; border: 1px solid #b8bec6; "
                                        "padding: 2px 4px; }"));
    return label;
}

} // namespace

StatementBoxes::StatementBoxes(QWidget *parent)
    : QObject(parent)
{
    for (int i = 0; i < BoxCount; ++i) {
        // Each box is created on the parent and moved into its frame later by frame(); this object
        // filters its events.
        auto *edit = new QLineEdit(parent);
        edit->setObjectName(QStringLiteral("Text1_%1").arg(i));
        edit->installEventFilter(this);
        // Date boxes take at most ten characters and use the date select-on-focus; the other boxes
        // use the general field keys.
        if (isDateBox(i)) {
            edit->setMaxLength(10);
            DateBoxes::selectOnFocus(edit);
        } else {
            FieldKeys::install(edit, FieldKeys::SelectOnFocus);
        }
        m_boxes << edit;
    }
    // The owner frame takes Vehicle to Mileage (0 to 6) and the shop frame takes BusinessNumber to
    // Mechanic (7 to 13).
    m_ownerFrame = frame(parent, "Frame1_0", "차량 소유자", Vehicle, Mileage);
    m_shopFrame = frame(parent, "Frame1_1", "정비 사업자", BusinessNumber, Mechanic);
}

QGroupBox *StatementBoxes::frame(QWidget *parent, const char *name, const char *caption, int first,
                                 int last)
{
    auto *box = new QGroupBox(QString::fromUtf8(caption), parent);
    box->setObjectName(QString::fromUtf8(name));
    auto *layout = new QGridLayout(box);
    layout->setHorizontalSpacing(6);
    layout->setVerticalSpacing(4);
    for (int i = first; i <= last; ++i) {
        const Place &p = kPlaces[i];
        QLabel *label = labelPanel(box, i);
        label->setBuddy(m_boxes[i]);
        m_boxes[i]->setParent(box);
        // Each place uses two grid columns, the label at pair*2 and the box at pair*2+1, so pair 1
        // gives columns 2 and 3 and a wide box covers columns 1 to 3.
        layout->addWidget(label, p.row, p.pair * 2);
        layout->addWidget(m_boxes[i], p.row, p.pair * 2 + 1, 1, p.wide ? 3 : 1);
    }
    // Only the box columns stretch, so the label panels keep their width.
    layout->setColumnStretch(1, 1);
    layout->setColumnStretch(3, 1);
    return box;
}

QString StatementBoxes::text(int index) const
{
    return m_boxes.at(index)->text();
}

void StatementBoxes::setText(int index, const QString &text)
{
    m_boxes.at(index)->setText(text);
    // The cursor goes to 0 so a long text shows its start rather than its end.
    m_boxes.at(index)->setCursorPosition(0);
}

QStringList StatementBoxes::texts() const
{
    QStringList out;
    for (const QLineEdit *box : m_boxes)
        out << box->text();
    return out;
}

QList<QStringList> StatementBoxes::exportRows() const
{
    // Labels lose their spreading spaces in the sheet, so "차  량  번  호" becomes "차량번호".
    const auto label = [](int index) {
        return QString::fromUtf8(kLabels[index]).remove(u' ');
    };
    QList<QStringList> rows {
            {QStringLiteral("차량 소유자"), QString(), QString(), QStringLiteral("정비 사업자")}};
    // Owner box i pairs with shop box BusinessNumber + i, from Vehicle with BusinessNumber down to
    // Mileage with Mechanic; the third column stays empty between the blocks.
    for (int i = Vehicle; i <= Mileage; ++i) {
        const int shop = BusinessNumber + (i - Vehicle);
        rows << QStringList {label(i), text(i), QString(), label(shop), text(shop)};
    }
    return rows;
}

QStringList StatementBoxes::ownerTexts(const CustomerRecord &record)
{
    using F = CustomerRecord;
    // This order must match the boxes Vehicle to OwnerAddress.
    return {record.vehicle(), record[F::Name], record[F::Registered], record[F::Model],
            record[F::Address]};
}

void StatementBoxes::setCustomer(const CustomerRecord &record)
{
    // Every owner box from 0 to 4 is overwritten, typed text or not, and the texts are remembered
    // for mergeCustomer.
    m_shownOwner = ownerTexts(record);
    for (int i = Vehicle; i <= OwnerAddress; ++i)
        setText(i, m_shownOwner[i - Vehicle]);
}

void StatementBoxes::mergeCustomer(const CustomerRecord &stored)
{
    const QStringList now = ownerTexts(stored);
    for (int i = Vehicle; i <= OwnerAddress; ++i) {
        const int k = i - Vehicle;
        // For example, with "A" shown and the box still "A", a stored "B" replaces it; a box the
        // user changed to "C" keeps "C". An empty m_shownOwner merges nothing, but the stored
        // texts are still remembered.
        if (k < m_shownOwner.size() && m_boxes[i]->text() == m_shownOwner[k])
            setText(i, now[k]);
    }
    m_shownOwner = now;
}

void StatementBoxes::clearOwner()
{
    // Clears Vehicle to Mileage, including Requested and Mileage, which setCustomer never fills;
    // the shop boxes keep their texts.
    for (int i = Vehicle; i <= Mileage; ++i)
        m_boxes[i]->clear();
}

void StatementBoxes::setWorkDates(const QString &date)
{
    for (int i : {Requested, Completed, Released})
        setText(i, date);
}

QList<QLineEdit *> StatementBoxes::dateBoxes() const
{
    QList<QLineEdit *> out;
    for (int i = 0; i < BoxCount; ++i) {
        if (isDateBox(i))
            out << m_boxes[i];
    }
    return out;
}

bool StatementBoxes::eventFilter(QObject *watched, QEvent *event)
{
    // Any object other than the fourteen boxes gets index -1 and passes straight through.
    const int index = m_boxes.indexOf(qobject_cast<QLineEdit *>(watched));
    if (index < 0)
        return QObject::eventFilter(watched, event);
    QLineEdit *box = m_boxes[index];
    switch (event->type()) {
    case QEvent::FocusIn:
        // An empty working date gets today on entry, so tabbing through it fills it; a box with
        // text is left as typed.
        if (isWorkDateBox(index) && box->text().isEmpty())
            box->setText(TodayText());
        break;
    case QEvent::FocusOut:
        // On leaving, a date box with text takes NormDate's result in place of what was typed.
        if (isDateBox(index) && !box->text().isEmpty())
            box->setText(NormDate(box->text()));
        break;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter is consumed so the box itself never sees it.
            moveOn(index);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void StatementBoxes::moveOn(int index)
{
    if (index == Mechanic) {
        emit leftLastBox();
        return;
    }
    // For example, Enter in Completed (9) goes to ShopAddress (11), skipping RepairShopNumber
    // (10). Enter in Mileage (6) goes on to BusinessNumber (7) in the other frame.
    const int next = index == Completed ? ShopAddress : index + 1;
    m_boxes[next]->setFocus(Qt::TabFocusReason);
}
