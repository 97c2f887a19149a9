/*
 * A non-modal preview dialog that shows one page of a PageModel at a time in a ReportPageView
 * inside a scroll area, with page navigation, zoom, printing and PDF saving. Every page change
 * goes through showPage(), which calls updateControls() to keep the buttons and the page box in
 * step with the view. The fit-to-width and fit-to-page choices are recomputed whenever the scroll
 * area's viewport is resized, through the event filter. Page keys reach pageKey() through window
 * shortcuts, or through the filter on the page box when it has focus.
 */
#include "ReportPreview.h"

#include "AppInfo.h"
#include "Prompter.h"
#include "ReportOutput.h"
#include "ReportPageView.h"
#include "WindowTools.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// Negative item data mark the fit choices, set apart from real zoom factors; eventFilter() tests
// for a value below 0.
constexpr double kFitWidth = -1;
constexpr double kFitPage = -2;
} // namespace

ReportPreview::ReportPreview(const PageModel &model, Prompter &prompter, int copies,
                             QWidget *parent)
    : QDialog(parent)
    , m_model(model)
    , m_prompter(prompter)
    , m_copies(qMax(1, copies))
{
    setObjectName(QStringLiteral("frmReportPreview"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(m_model.title.isEmpty() ? QStringLiteral("미리보기")
                                           : m_model.title + QStringLiteral(" - 미리보기"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    setModal(false);

    const auto button = [this](const QString &text, const char *name, const QString &tip) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(tip);
        b->setAutoDefault(false);
        return b;
    };
    m_first = button(QStringLiteral("◀◀"), "cmdFirst", QStringLiteral("첫 쪽 (Home)"));
    m_previous = button(QStringLiteral("◀ 이전"), "cmdPrevious", QStringLiteral("앞 쪽 (PgUp)"));
    m_pageBox = new QSpinBox(this);
    m_pageBox->setObjectName(QStringLiteral("spnPage"));
    // The range keeps a minimum of 1, so the box stays valid when the model has no pages.
    m_pageBox->setRange(1, qMax(1, m_model.pageCount()));
    m_pageBox->setAlignment(Qt::AlignRight);
    m_pageCount = new QLabel(QStringLiteral("/ %1 쪽").arg(m_model.pageCount()), this);
    m_pageCount->setObjectName(QStringLiteral("lblPageCount"));
    // The copies the screen asked for are what 인쇄 prints; the pages show each once.
    auto *copiesLabel = new QLabel(QStringLiteral("%1부").arg(m_copies), this);
    copiesLabel->setObjectName(QStringLiteral("lblCopies"));
    copiesLabel->setToolTip(QStringLiteral("인쇄할 부수"));
    m_next = button(QStringLiteral("다음 ▶"), "cmdNext", QStringLiteral("다음 쪽 (PgDn)"));
    m_last = button(QStringLiteral("▶▶"), "cmdLast", QStringLiteral("마지막 쪽 (End)"));

    m_zoom = new QComboBox(this);
    m_zoom->setObjectName(QStringLiteral("cboZoom"));
    m_zoom->addItem(QStringLiteral("폭 맞춤"), kFitWidth);
    m_zoom->addItem(QStringLiteral("쪽 맞춤"), kFitPage);
    // The fixed percentages start at index 2, after the two fit choices; stepZoom() relies on
    // that.
    for (int percent : {50, 75, 100, 125, 150, 200, 300})
        m_zoom->addItem(QStringLiteral("%1%").arg(percent), percent / 100.0);
    m_zoom->setToolTip(QStringLiteral("배율 (Ctrl + / Ctrl -)"));

    auto *print = button(QStringLiteral("인쇄(&P)"), "cmdPrint", QStringLiteral("프린터로 인쇄"));
    auto *pdf = button(QStringLiteral("PDF 저장(&S)"), "cmdPdf", QStringLiteral("PDF 화일로 저장"));
    auto *close
            = button(QStringLiteral("닫기(&X)"), "cmdClose", QStringLiteral("미리보기 닫기 (Esc)"));

    auto *bar = new QHBoxLayout;
    bar->addWidget(m_first);
    bar->addWidget(m_previous);
    bar->addWidget(m_pageBox);
    bar->addWidget(m_pageCount);
    bar->addWidget(m_next);
    bar->addWidget(m_last);
    bar->addSpacing(12);
    bar->addWidget(copiesLabel);
    bar->addSpacing(12);
    bar->addWidget(new QLabel(QStringLiteral("배율"), this));
    bar->addWidget(m_zoom);
    bar->addStretch(1);
    bar->addWidget(print);
    bar->addWidget(pdf);
    bar->addWidget(close);

    // Created without a parent; setWidget() gives the scroll area ownership. Widget resizing lets
    // the view take the viewport's size.
    m_view = new ReportPageView;
    m_view->setModel(&m_model);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("scrollPage"));
    m_scroll->setWidget(m_view);
    m_scroll->setWidgetResizable(true);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_scroll, 1);

    connect(m_first, &QPushButton::clicked, this, [this] { showPage(0); });
    connect(m_previous, &QPushButton::clicked, this, [this] { showPage(currentPage() - 1); });
    connect(m_next, &QPushButton::clicked, this, [this] { showPage(currentPage() + 1); });
    connect(m_last, &QPushButton::clicked, this, [this] { showPage(m_model.pageCount() - 1); });
    // Setting the box from updateControls() blocks its signals, so only the user's changes reach
    // showPage().
    connect(m_pageBox, &QSpinBox::valueChanged, this, [this](int value) { showPage(value - 1); });
    connect(m_zoom, &QComboBox::currentIndexChanged, this, &ReportPreview::zoomChosen);
    connect(print, &QPushButton::clicked, this, &ReportPreview::printReport);
    connect(pdf, &QPushButton::clicked, this, &ReportPreview::savePdf);
    connect(close, &QPushButton::clicked, this, &ReportPreview::close);

    // About A4 at a readable size, never larger than the screen.
    QSize size(980, 1000);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        // Limited to 90% of the screen's available area.
        size = size.boundedTo(available.size() * 0.9);
    }
    resize(size);
    // The fit choices follow the room the page gets, which is known only once the window is
    // laid out on the screen (and again whenever it changes).
    m_scroll->viewport()->installEventFilter(this);
    // Applies the first choice, fit to width, before the window is shown; the resize filter
    // corrects it once the real viewport size is known.
    zoomChosen();
    updateControls();

    // The page keys turn pages wherever the keyboard is in the window; the scroll area would
    // otherwise take them for scrolling.
    for (int key : {Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_Home, Qt::Key_End})
        addKey(QKeySequence(key), [this, key] { pageKey(key); });
    // The page box would take them for its own text and steps.
    m_pageBox->installEventFilter(this);
    addKey(QKeySequence(Qt::CTRL | Qt::Key_Plus), [this] { stepZoom(1); });
    addKey(QKeySequence(Qt::CTRL | Qt::Key_Equal), [this] { stepZoom(1); });
    addKey(QKeySequence(Qt::CTRL | Qt::Key_Minus), [this] { stepZoom(-1); });
}

void ReportPreview::addKey(const QKeySequence &key, const std::function<void()> &action)
{
    auto *shortcut = new QShortcut(key, this);
    // Active anywhere in this dialog's window.
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, action);
}

// Returns whether the key was a page key and was acted on.
bool ReportPreview::pageKey(int key)
{
    switch (key) {
    case Qt::Key_PageDown:
        showPage(currentPage() + 1);
        return true;
    case Qt::Key_PageUp:
        showPage(currentPage() - 1);
        return true;
    case Qt::Key_Home:
        showPage(0);
        return true;
    case Qt::Key_End:
        showPage(m_model.pageCount() - 1);
        return true;
    default:
        return false;
    }
}

int ReportPreview::currentPage() const
{
    return m_view->page();
}

void ReportPreview::showPage(int page)
{
    // Does nothing when there are no pages.
    if (m_model.pages.isEmpty())
        return;
    m_view->setPage(page);
    // Each new page is shown from its top.
    m_scroll->verticalScrollBar()->setValue(0);
    updateControls();
}

void ReportPreview::updateControls()
{
    const int page = currentPage();
    // With no pages, last is -1, so every navigation button is disabled.
    const int last = m_model.pageCount() - 1;
    m_first->setEnabled(page > 0);
    m_previous->setEnabled(page > 0);
    m_next->setEnabled(page < last);
    m_last->setEnabled(page < last);
    const QSignalBlocker block(m_pageBox);
    m_pageBox->setValue(page + 1);
}

void ReportPreview::setZoomFactor(double zoom)
{
    m_view->setZoom(zoom);
}

void ReportPreview::zoomChosen()
{
    const double choice = m_zoom->currentData().toDouble();
    // Fitting the width leaves room for the vertical scroll bar that a page taller than the
    // viewport shows. Fitting the page uses the whole viewport, since a whole page shows without
    // scrolling.
    const QSize room = m_scroll->viewport()->size()
            - QSize(m_scroll->verticalScrollBar()->sizeHint().width(), 0);
    if (choice == kFitWidth)
        setZoomFactor(m_view->zoomToFitWidth(room));
    else if (choice == kFitPage)
        setZoomFactor(m_view->zoomToFitPage(m_scroll->viewport()->size()));
    else
        setZoomFactor(choice);
}

void ReportPreview::stepZoom(int direction)
{
    // Steps by 1.25 or 0.8 and then snaps to the nearest fixed percentage. From 100%, stepping up
    // gives 1.25, which is 125%. From fit-width at 0.9, stepping up gives 1.125; 100% and 125% are
    // equally near, and the strict comparison keeps the earlier item, 100%. Past 300% or below
    // 50%, the zoom stays at the end value.
    const double zoom = m_view->zoom() * (direction > 0 ? 1.25 : 0.8);
    // Leave the fit choices so the window's size no longer changes the zoom.
    const QSignalBlocker block(m_zoom);
    int best = 2;
    for (int i = 2; i < m_zoom->count(); ++i) {
        if (qAbs(m_zoom->itemData(i).toDouble() - zoom)
            < qAbs(m_zoom->itemData(best).toDouble() - zoom)) {
            best = i;
        }
    }
    m_zoom->setCurrentIndex(best);
    setZoomFactor(m_zoom->itemData(best).toDouble());
}

bool ReportPreview::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pageBox
        && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
        auto *key = static_cast<QKeyEvent *>(event);
        // The keypad modifier is ignored, so the keypad's PgDn, PgUp, Home and End turn pages too.
        const bool pageTurn = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier
                && (key->key() == Qt::Key_PageDown || key->key() == Qt::Key_PageUp
                    || key->key() == Qt::Key_Home || key->key() == Qt::Key_End);
        if (pageTurn) {
            // Claimed before the window's shortcuts, so that the key turns the page once.
            event->accept();
            if (event->type() == QEvent::KeyPress)
                pageKey(key->key());
            return true;
        }
    }
    // Only the fit choices follow the viewport's size; a fixed percentage is left alone.
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize
        && m_zoom->currentData().toDouble() < 0) {
        zoomChosen();
    }
    return QDialog::eventFilter(watched, event);
}

void ReportPreview::printReport()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(m_model.pageSize);
    printer.setPageOrientation(m_model.orientation);
    // The dialog starts with the requested copies, and the count is read back afterwards, since
    // the user may change it.
    printer.setCopyCount(m_copies);
    printer.setDocName(m_model.title);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("인쇄"));
    if (ExecModal(dialog) != QDialog::Accepted)
        return;
    QString error;
    if (!ReportOutput::print(m_model, printer, printer.copyCount(), &error))
        m_prompter.message(error, QStringLiteral("인쇄"), MsgIcon::Warning);
}

QString ReportPreview::suggestedPdfPath() const
{
    QString name = m_model.title.isEmpty() ? QStringLiteral("보고서") : m_model.title;
    // Characters that a file name cannot contain on Windows become underscores.
    name.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]")), QStringLiteral("_"));
    return AppInfo::documentsFolder() + QLatin1Char('/') + name + QStringLiteral(".pdf");
}

void ReportPreview::savePdf()
{
    const QString suggested = suggestedPdfPath();
    // A file dialog given a folder that does not exist opens somewhere else, without the name.
    QDir().mkpath(QFileInfo(suggested).absolutePath());
    QFileDialog dialog(this, QStringLiteral("PDF로 저장"), suggested,
                       QStringLiteral("PDF 화일 (*.pdf)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    if (ExecModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    QString path = dialog.selectedFiles().constFirst();
    // Adds the extension when the chosen name lacks it, in any letter case.
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    QString error;
    if (ReportOutput::writePdf(m_model, path, &error))
        TellPdfSaved(m_prompter, path);
    else
        m_prompter.message(error, QStringLiteral("PDF 저장"), MsgIcon::Warning);
}
