/*
 * A fixed-size dialog edits a part's five values in a one-column grid, with a raised label beside
 * each row. setValues fills rows Name to Cost, formatting the two price rows. onEditEnded checks a
 * changed price and puts back the text saved at editStarted when it is not a number, while the
 * textChanged handler cuts the unit down to kUnitLength. Return moves down a row and, from the
 * last, ends the edit and focuses 확인. accept closes any open edit before copying the grid into
 * m_entered; reject clears it.
 */
#include "FrmPartEdit.h"

#include "AppContext.h"
#include "Grid.h"
#include "NumberFormat.h"
#include "PartStore.h"
#include "Prompter.h"
#include "Session.h"
#include "WindowPlace.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

constexpr int kRowCount = 5;
const char *const kLabels[kRowCount]
        = {"부 품 명", "부품규격", "단      위", "판매단가", "매입단가"};

// Only the selling and purchase price rows hold numbers.
bool isPriceRow(int row)
{
    return row == FrmPartEdit::Price || row == FrmPartEdit::Cost;
}

QString shownPrice(const QString &text)
{
    // Text that parses is shown with thousands separators, e.g. 1500 becomes "1,500"; anything
    // else comes back unchanged.
    const std::optional<qint64> value = ParseWholeNumber(text, 14);
    return value ? FormatNumber(*value, QStringLiteral("#,##0")) : text;
}

} // namespace

FrmPartEdit::FrmPartEdit(AppContext &context, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
    , m_grid(new Grid(this, QStringLiteral("vs1"), 1, kRowCount))
    , m_ok(new QPushButton(QStringLiteral("확인(&S)"), this))
    , m_exit(new QPushButton(QStringLiteral("닫기(&K)"), this))
{
    setObjectName(QStringLiteral("frm부품수정"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    m_grid->setColumnWidth(1, 30);
    // Every row shares the part-name length limit, which is why the unit row is cut separately in
    // the textChanged handler.
    m_grid->setColumnMaxLength(1, PartStore::kNameLength);
    m_grid->setRowHeadersVisible(false);
    QTableView *view = m_grid->view();
    // One column of five values: the labels on the left stand for a header.
    view->horizontalHeader()->hide();
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int rowHeight = view->verticalHeader()->defaultSectionSize();
    // The view is sized to exactly one column and five rows plus its frame, so with the scroll
    // bars off nothing scrolls.
    view->setFixedSize(view->columnWidth(0) + 2 * view->frameWidth(),
                       kRowCount * rowHeight + 2 * view->frameWidth());

    auto *labels = new QVBoxLayout;
    labels->setSpacing(0);
    // The label margins match the view's frame so each label lines up with its row.
    labels->setContentsMargins(0, view->frameWidth(), 0, view->frameWidth());
    for (int i = 0; i < kRowCount; ++i) {
        auto *label = new QLabel(QString::fromUtf8(kLabels[i]), this);
        label->setObjectName(QStringLiteral("Panel3D_%1").arg(i));
        label->setFrameStyle(QFrame::Panel | QFrame::Raised);
        label->setAlignment(Qt::AlignCenter);
        // Each label has the grid's row height, so label i sits beside row i + 1.
        label->setFixedHeight(rowHeight);
        label->setMinimumWidth(label->sizeHint().width() + 16);
        labels->addWidget(label);
    }
    auto *fields = new QHBoxLayout;
    fields->setSpacing(0);
    fields->addLayout(labels);
    fields->addWidget(view);

    m_ok->setObjectName(QStringLiteral("cmdok"));
    m_exit->setObjectName(QStringLiteral("cmdexit"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *button : {m_ok, m_exit}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    // The dialog takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setTabOrder(view, m_ok);
    setTabOrder(m_ok, m_exit);

    connect(m_grid, &Grid::keyDown, this, &FrmPartEdit::onKeyDown);
    connect(m_grid, &Grid::editStarted, this,
            [this](int col, int row) { m_editText = m_grid->text(col, row); });
    connect(m_grid, &Grid::editEnded, this, &FrmPartEdit::onEditEnded);
    connect(m_grid, &Grid::textChanged, this, [this](int col, int row) {
        // The unit row holds fewer characters than the column allows.
        const QString text = m_grid->text(col, row);
        if (row == Unit && text.size() > kUnitLength)
            m_grid->setText(col, row, text.left(kUnitLength));
    });
    connect(m_ok, &QPushButton::clicked, this, &FrmPartEdit::accept);
    connect(m_exit, &QPushButton::clicked, this, &FrmPartEdit::reject);

    PlaceWindow(this, parent, 3660, 1815);
    m_grid->gotoCell(1, Name);
    m_grid->setFocus();
}

void FrmPartEdit::setValues(const QStringList &values)
{
    for (int row = Name; row <= Cost; ++row) {
        // Entries 0 to 4 fill rows 1 to 5; a missing entry leaves its row empty.
        const QString text = values.value(row - 1);
        m_grid->setText(1, row, isPriceRow(row) ? shownPrice(text) : text);
    }
}

QStringList FrmPartEdit::values() const
{
    QStringList out;
    // The text is returned as shown, so a formatted price comes back with its separators, e.g.
    // "1,500".
    for (int row = Name; row <= Cost; ++row)
        out << m_grid->text(1, row);
    return out;
}

void FrmPartEdit::onEditEnded(int col, int row, bool changed)
{
    // Only a changed price row is checked; a price left empty stays empty.
    if (!changed || !isPriceRow(row))
        return;
    const QString text = m_grid->text(col, row).trimmed();
    if (text.isEmpty())
        return;
    if (!ParseWholeNumber(text, 14)) {
        // A price must be a number; what was there before comes back.
        m_context.prompter.beep();
        m_grid->setText(col, row, m_editText);
        return;
    }
    // A valid price is written back formatted.
    m_grid->setText(col, row, shownPrice(text));
}

void FrmPartEdit::onKeyDown(int key, Qt::KeyboardModifiers, bool *consumed)
{
    // Only Return is taken over; other keys reach the grid as usual.
    if (key != Qt::Key_Return)
        return;
    *consumed = true;
    const int row = m_grid->activeRow();
    // Return on rows above Cost moves one row down; on Cost it ends the edit and moves focus to
    // 확인.
    if (row < Cost) {
        m_grid->gotoCell(1, row + 1);
    } else {
        m_grid->setEditMode(false);
        m_ok->setFocus();
    }
}

void FrmPartEdit::accept()
{
    // An edit still open counts as typed.
    m_grid->setEditMode(false);
    // The grid is copied only after the open edit has been closed.
    m_entered = values();
    QDialog::accept();
}

void FrmPartEdit::reject()
{
    // Any way out other than 확인 leaves entered() at nullopt.
    m_entered.reset();
    QDialog::reject();
}
