/*
 * Lists the customers whose insurance or inspection expiry falls in a date period, optionally
 * narrowed by part of a vehicle number, and prints address labels and notice letters for them. A
 * search normalises both date fields through searchDates, gets a row reader from ExpiryStore and
 * hands it to a GridFill, which fills the grid while the reader's callback appends each customer
 * to m_found. onFilled shows the count only once the fill has completed. Printing first forces the
 * fill to finish, so m_found holds the whole list, and then passes it to ExpiryPrintout. The base
 * is opened once, in the constructor, and m_open gates searching and printing.
 */
#include "FrmExpiryInquiry.h"

#include "AppContext.h"
#include "DateBoxes.h"
#include "DateUtil.h"
#include "FieldKeys.h"
#include "FrmProgress.h"
#include "Grid.h"
#include "GridFill.h"
#include "GridFit.h"
#include "PrintDialogs.h"
#include "Prompter.h"
#include "ScreenActivation.h"
#include "ScreenButton.h"
#include "SearchKeys.h"
#include "Session.h"
#include "Settings.h"
#include "Stores.h"
#include "WindowPlace.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString kFormName = QStringLiteral("frm보검조회");
const QString kHelp = QStringLiteral("도움말 =  Enter : 다음 칸  출력(P) : 라벨·안내장");
// The number of rows FitGridView sizes the view to show; the grid itself still keeps at least
// kMinRows rows.
constexpr int kVisibleRows = 20;

// Whether a print-out goes into a PDF file: the choice is kept with the direct-mail margins.
QString pdfSection()
{
    return Settings::documentKindSection(Settings::DocumentKind::DirectMail);
}

} // namespace

FrmExpiryInquiry::FrmExpiryInquiry(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_store(context.stores)
    , m_printout(context)
    , m_kind(new QComboBox(this))
    , m_vehicle(new QLineEdit(this))
    , m_from(new QLineEdit(this))
    , m_to(new QLineEdit(this))
    , m_search(ScreenButton(this, "cmd검색", "조회(&F)", kEvenButtonWidth))
    , m_newSearch(ScreenButton(this, "vaBtn1", "검색어(&W)", kEvenButtonWidth))
    , m_print(ScreenButton(this, "vaBtn2", "출력(&P)", kEvenButtonWidth))
    , m_pdf(new QCheckBox(QStringLiteral("PDF로 저장"), this))
    , m_margins(ScreenButton(this, "cmdMargin", "여백(&M)", kEvenButtonWidth))
    , m_close(ScreenButton(this, "cmdexit", "닫기(&K)", kEvenButtonWidth))
    , m_grid(new Grid(this, QStringLiteral("vs1"), 6, kMinRows))
    , m_count(new QLabel(this))
{
    setObjectName(kFormName);
    setWindowTitle(QStringLiteral("보험/검사만기 조회"));
    // The fill is created after the grid it drives; read errors are reported through the prompter
    // under the name of the search routine.
    m_fill = new GridFill(m_grid, this);
    m_fill->reportErrors(&context.prompter, QStringLiteral("보험검사검색"));
    connect(m_fill, &GridFill::finished, this, &FrmExpiryInquiry::onFilled);
    SetScreenPlace(this, ScreenPlace::at(360, 15));

    m_kind->setObjectName(QStringLiteral("cbo1"));
    m_kind->addItems({QStringLiteral("보험만기"), QStringLiteral("검사만기")});
    m_kind->setCurrentIndex(0);
    m_vehicle->setObjectName(QStringLiteral("Text1"));
    m_vehicle->setMaxLength(20);
    FieldKeys::install(m_vehicle, FieldKeys::SelectOnFocus);
    m_from->setObjectName(QStringLiteral("Text2"));
    m_to->setObjectName(QStringLiteral("Text3"));
    // Both date fields take at most 10 characters, the length of the form "0000.00.00", and are
    // sized to that text plus a little room.
    for (QLineEdit *date : {m_from, m_to}) {
        DateBoxes::selectOnFocus(date);
        date->setMaxLength(10);
        date->setFixedWidth(date->fontMetrics().horizontalAdvance(QStringLiteral("0000.00.00"))
                            + 16);
    }
    // The filter gives these four fields Enter-to-next-field and gives the two date fields their
    // focus-in and focus-out handling.
    for (QWidget *w : std::initializer_list<QWidget *> {m_kind, m_vehicle, m_from, m_to})
        w->installEventFilter(this);
    m_count->setObjectName(QStringLiteral("lblCount"));
    m_pdf->setObjectName(QStringLiteral("chkPdf"));
    // Only the stored text "1" means checked, and the default is "0". The toggle handler below
    // writes the choice back each time it changes.
    m_pdf->setChecked(context.settings.value(QStringLiteral("voz"), pdfSection(),
                                             QStringLiteral("PDF"), QStringLiteral("0"))
                      == QLatin1String("1"));

    m_grid->setHeaderTexts({QStringLiteral("고객명"), QStringLiteral("차량번호"),
                            QStringLiteral("보험회사"), QStringLiteral("보험만기"),
                            QStringLiteral("검사만기"), QStringLiteral("고객코드")});
    // The widths are indexed c - 1 because the columns start at Name = 1; the Code column gets no
    // width and is hidden.
    const double widths[] = {10.87, 16.12, 32.6, 13, 13};
    for (int c = Name; c <= InspectionExpiry; ++c)
        m_grid->setColumnWidth(c, widths[c - 1]);
    m_grid->setColumnHidden(Code);
    m_grid->lock(-1, -1, -1, -1);
    buildLayout();

    connect(m_search, &QPushButton::clicked, this, &FrmExpiryInquiry::보험검사검색);
    connect(m_newSearch, &QPushButton::clicked, this, &FrmExpiryInquiry::newSearch);
    connect(m_print, &QPushButton::clicked, this, &FrmExpiryInquiry::print);
    connect(m_margins, &QPushButton::clicked, this, &FrmExpiryInquiry::editMargins);
    connect(m_close, &QPushButton::clicked, this, &FrmExpiryInquiry::askClose);
    // The first action checks only the end date before clicking search; the search itself checks
    // both dates again.
    SearchKeys::install(
            this, m_to,
            [this] {
                if (searchDates({m_to}))
                    m_search->click();
            },
            [this] { m_close->click(); });
    connect(m_pdf, &QCheckBox::toggled, this, [this](bool on) {
        m_context.settings.setValue(QStringLiteral("voz"), pdfSection(), QStringLiteral("PDF"),
                                    on ? QStringLiteral("1") : QStringLiteral("0"));
    });

    // Without the base, search and print stay disabled, and 보험검사검색 returns after clearing the
    // list.
    m_open = context.stores.openBase(context.prompter);
    for (QPushButton *b : {m_search, m_print})
        b->setEnabled(m_open);
    m_kind->setFocus();
    // The callback sets both ends of the period to the working date, replacing any dates typed
    // earlier, and sets the help line.
    ScreenActivation::install(this, [this] {
        m_from->setText(m_context.session.workDate);
        m_to->setText(m_context.session.workDate);
        m_context.session.setHelpLine(kHelp);
    });
}

void FrmExpiryInquiry::buildLayout()
{
    auto *kindLabel = new QLabel(QStringLiteral("구  분"), this);
    kindLabel->setBuddy(m_kind);
    auto *vehicleLabel = new QLabel(QStringLiteral("차량번호"), this);
    vehicleLabel->setBuddy(m_vehicle);
    auto *dateLabel = new QLabel(QStringLiteral("검색일자"), this);
    dateLabel->setBuddy(m_from);

    auto *top = new QHBoxLayout;
    top->addWidget(kindLabel);
    top->addWidget(m_kind);
    top->addSpacing(8);
    top->addWidget(vehicleLabel);
    top->addWidget(m_vehicle, 1);
    top->addSpacing(8);
    top->addWidget(dateLabel);
    top->addWidget(m_from);
    top->addWidget(new QLabel(QStringLiteral("~"), this));
    top->addWidget(m_to);
    top->addSpacing(8);
    top->addWidget(m_search);
    top->addWidget(m_newSearch);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_margins);
    bottom->addSpacing(12);
    bottom->addWidget(m_count);
    bottom->addStretch(1);
    bottom->addWidget(m_pdf);
    bottom->addWidget(m_print);
    bottom->addWidget(m_close);

    FitGridView(m_grid, kVisibleRows, 5, Insurer);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid->view(), 1);
    layout->addLayout(bottom);

    // Each setTabOrder links the previous widget to the next, so Tab runs kind, vehicle, both
    // dates, the two search buttons, the grid, and then the bottom buttons.
    QWidget *previous = m_kind;
    for (QWidget *next :
         std::initializer_list<QWidget *> {m_vehicle, m_from, m_to, m_search, m_newSearch,
                                           m_grid->view(), m_margins, m_pdf, m_print, m_close}) {
        setTabOrder(previous, next);
        previous = next;
    }
}

bool FrmExpiryInquiry::eventFilter(QObject *watched, QEvent *event)
{
    const bool isDate = watched == m_from || watched == m_to;
    switch (event->type()) {
    case QEvent::FocusIn:
        if (isDate) {
            auto *date = static_cast<QLineEdit *>(watched);
            // An empty field offers the working date (selected, to type over); a date typed
            // earlier stays.
            if (date->text().trimmed().isEmpty())
                date->setText(m_context.session.workDate);
        }
        break;
    case QEvent::FocusOut:
        // Focus lost to a popup, such as the field's context menu, leaves the text untouched while
        // the user is still in the field.
        if (isDate && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason) {
            // A text that is no date stays as typed, for the search to refuse: emptied, it
            // would quietly become the working date.
            auto *date = static_cast<QLineEdit *>(watched);
            // For example, "abc" gives an empty result and stays as typed, while a field of blanks
            // gives an empty result and is emptied.
            const QString normal = NormDate(date->text());
            if (!normal.isEmpty() || date->text().trimmed().isEmpty())
                date->setText(normal);
        }
        break;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Only Return and Enter are handled here; every other key goes on to the base filter.
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            break;
        if (watched == m_kind) {
            m_vehicle->setFocus(Qt::TabFocusReason);
        } else if (watched == m_vehicle) {
            m_from->setFocus(Qt::TabFocusReason);
        } else if (watched == m_from) {
            // The start date is checked before focus moves on; if it is refused, focus stays in
            // the field after the message.
            if (searchDates({m_from}))
                m_to->setFocus(Qt::TabFocusReason);
        } else {
            // Enter in the end date is not consumed here and passes on to the field.
            break;
        }
        // Returning true consumes the Enter so the watched widget does not act on it as well.
        return true;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

bool FrmExpiryInquiry::searchDates(const QList<QLineEdit *> &fields)
{
    // An empty date searches from or to the working date: an empty end would list every
    // customer without a date of the kind.
    for (QLineEdit *field : fields) {
        if (field->text().trimmed().isEmpty())
            field->setText(m_context.session.workDate);
    }
    return DateBoxes::take(m_context.prompter, fields);
}

void FrmExpiryInquiry::보험검사검색()
{
    // The dates are checked before anything is cleared, so a refused date leaves the previous list
    // on screen.
    if (!searchDates({m_from, m_to}))
        return;
    // The running fill is stopped before m_found is cleared, so the earlier reader's callback
    // cannot append to the new list.
    m_fill->stop();
    m_found.clear();
    m_count->clear();
    m_grid->setRows({});
    m_grid->setMaxRows(kMinRows);
    // Without the base the list simply stays empty, with no message.
    if (!m_open)
        return;
    // Index 1 is 검사만기; any other index searches insurance expiry.
    const ExpiryKind kind
            = m_kind->currentIndex() == 1 ? ExpiryKind::Inspection : ExpiryKind::Insurance;
    const QString from = m_from->text();
    const QString to = m_to->text();
    // The callback appends each customer as the reader yields it, so m_found grows in step with
    // the grid, in the list's order.
    auto rows = m_store.expiringReader(kind, m_vehicle->text().trimmed(), from, to,
                                       [this](ExpiryCustomer c) { m_found << std::move(c); });
    // A null reader means the query failed; the message text comes from the store.
    if (!rows) {
        ShowError(m_context.prompter, 0, m_store.lastError(), QStringLiteral("보험검사검색"),
                  kFormName, true);
        return;
    }
    m_fill->start(std::move(rows), kMinRows);
    // Focus moves to the first name cell only if start has already put rows into the grid.
    if (m_fill->rows() > 0) {
        m_grid->gotoCell(Name, 1);
        m_grid->setFocus();
    }
}

void FrmExpiryInquiry::onFilled(bool complete)
{
    // The count is of the whole list only.
    if (!complete)
        return;
    // On an empty result the vehicle text is emptied and focus returns to the kind; the dates stay
    // as they were.
    if (m_found.isEmpty()) {
        m_context.prompter.notice(QStringLiteral("조회할 자료가 없습니다...."));
        m_vehicle->clear();
        m_kind->setFocus(Qt::OtherFocusReason);
        return;
    }
    // For example, 12 customers found shows "12명".
    m_count->setText(QStringLiteral("%1명").arg(m_found.size()));
}

void FrmExpiryInquiry::newSearch()
{
    // Emptied dates become the working date again on focus-in or at the next search.
    m_vehicle->clear();
    m_from->clear();
    m_to->clear();
    m_kind->setFocus(Qt::OtherFocusReason);
}

void FrmExpiryInquiry::print()
{
    // The whole list is printed, not only the rows read so far.
    m_fill->finishNow();
    // Nothing found, nothing to print.
    if (m_found.isEmpty())
        return;
    // Both questions are asked before anything prints; labels are printed first, then letters.
    const bool labels = AskYesNo(m_context.prompter, QStringLiteral("라벨을 인쇄하시겠습니까?"),
                                 QStringLiteral("라벨인쇄"));
    const bool letters = AskYesNo(m_context.prompter, QStringLiteral("안내장을 인쇄하시겠습니까?"),
                                  QStringLiteral("안내장인쇄"));
    const bool toPdf = m_pdf->isChecked();
    if (labels)
        m_printout.printLabels(m_found, toPdf);
    if (letters) {
        // The progress window lives on the stack for the letters only, so the printout's pointer
        // to it is reset to null before it goes out of scope.
        FrmProgress progress(this);
        m_printout.setProgress(&progress);
        m_printout.printLetters(m_found, toPdf);
        m_printout.setProgress(nullptr);
    }
}

void FrmExpiryInquiry::editMargins()
{
    // The printing service may be null, and then nothing happens. The margins edited are those of
    // the DirectMail kind, the same section that holds the PDF choice.
    if (m_context.printing)
        m_context.printing->editMargins(Settings::DocumentKind::DirectMail, this);
}

void FrmExpiryInquiry::askClose()
{
    // The window closes only on Yes.
    if (AskYesNo(m_context.prompter, QStringLiteral("보험/검사 일자조회를 종료하시겠습니까?"),
                 QStringLiteral("나가기"))) {
        close();
    }
}
