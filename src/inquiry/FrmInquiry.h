#pragma once

#include "InquiryGrid.h"
#include "InquiryService.h"
#include "ReportPreview.h"
#include "ReportRunner.h"

#include <QList>
#include <QPair>
#include <QWidget>

#include <optional>

class InquiryPage;
class InquiryRefresh;
class Progress;
class QLineEdit;
class QTabWidget;
struct AppContext;

// frm고객별정비내역 ("고객/소속회사별 정비내역조회"): six tabs over the ledger data, each with
// its search boxes, a grid filled with control breaks and a print-out of the same question.
// The statements and breaks are InquiryService's; the tabs' controls are InquiryPage's.
class FrmInquiry : public QWidget
{
    Q_OBJECT
public:
    explicit FrmInquiry(AppContext &context, QWidget *parent = nullptr);

    QTabWidget *tabs() const { return m_tabs; }
    InquiryPage *page(InquiryTab tab) const { return m_pages.at(int(tab)); }
    ReportRunner &report() { return m_report; }
    // The vehicle history's report component (tests send it elsewhere than the preview).
    ReportRunner &historyReport() { return m_history; }
    // The progress window of long fills and prints; the screen's own one by default.
    void setProgress(Progress *progress) { m_progress = progress; }

    // The fill procedures of the six tabs.
    void 고객별미수금() { fill(InquiryTab::Receivables); }
    void 고객별정비매출() { fill(InquiryTab::CustomerDays); }
    void 고객별정비내역() { fill(InquiryTab::CustomerLines); }
    void 소속회사별미수금() { fill(InquiryTab::CompanyReceivables); }
    void 소속회사별정비매출() { fill(InquiryTab::CompanyDays); }
    void 소속회사별정비내역() { fill(InquiryTab::CompanyLines); }
    void fill(InquiryTab tab);

    // The customer look-up of tabs 1 to 5: no match empties the box, one match fills it, more
    // open frm고객조회2.
    void 고객검색조건2(const QString &text, QLineEdit *box, SearchKind kind);

    // cmdp1 .. cmdp6.
    void print(InquiryTab tab);
    // 이력서(&R): the 차량정비이력서 of the customer the tab's search finds (several: the
    // customer look-up chooses). False when none was printed.
    bool printHistory(InquiryTab tab);
    // Esc: closes after the question.
    void askClose();

    // The rows on screen are read again after a change elsewhere once the user has been idle
    // this long.
    void setRefreshIdleMs(int ms);
    bool refreshPending() const;
    // How long a fill runs before its first screen is painted (a shorter fill is painted
    // once, whole); tests that type during a fill set 0.
    void setFirstScreenAfter(qint64 ms) { m_service.setFirstScreenAfter(ms); }

signals:
    // The grid of a fill shows rows: the first screen of a long fill while it still runs
    // (complete false; see setFirstScreenAfter), then every row.
    void rowsShown(InquiryTab tab, int rows, bool complete);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // Fills the tab for search: the user's question, or again the one on screen (keeping
    // the cursor and the keyboard where they are, without questions).
    void showRows(InquiryTab tab, const InquirySearch &search, bool again);
    void storedElsewhere(const QObject *origin);
    bool readyToRefresh() const;
    void refresh();
    void tabChanged(int index);
    void searchEntered(InquiryPage *page);
    Progress *progress();

    AppContext &m_context;
    InquiryService m_service;
    ReportRunner m_report;
    ReportRunner m_history;
    QTabWidget *m_tabs;
    QList<InquiryPage *> m_pages;
    Progress *m_progress = nullptr;
    Progress *m_ownProgress = nullptr;
    bool m_open = false;
    bool m_busy = false; // a fill is running: the screen stays until it ends
    // The question whose rows the screen shows whole, to read again after changes.
    std::optional<std::pair<InquiryTab, InquirySearch>> m_shown;
    InquiryRefresh *m_refresh;
    bool m_changedByOtherPc = false;
};
