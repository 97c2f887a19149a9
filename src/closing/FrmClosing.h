#pragma once

#include "ClosingStore.h"
#include "ReportPreview.h"
#include "ReportRunner.h"

#include <QHash>
#include <QWidget>

#include <optional>

class Grid;
class QLabel;
class QLineEdit;
class QPushButton;
struct AppContext;

// frm일일마감 ("일일 마감"): what one day of the ledger adds up to — service amounts,
// discounts, amounts due, payments by method, cash receipts, customers and vehicles served,
// receivables at the start and end of the day — the cash counted in the drawer against the
// cash taken, the day's cash payments without a cash receipt, and its print-out.
class FrmClosing : public QWidget
{
    Q_OBJECT
public:
    enum Column { Vehicle = 1, Name, Amount };
    static constexpr int kMinRows = 12;

    explicit FrmClosing(AppContext &context, QWidget *parent = nullptr);

    QLineEdit *dateBox() const { return m_date; }
    QLineEdit *countedBox() const { return m_counted; }
    Grid *grid() const { return m_grid; }
    ReportRunner &report() { return m_report; }
    // The figure shown under a name such as "현금" or "전일미수" (objectName "lbl" + name).
    QString figure(const QString &name) const;
    const std::optional<DailyClosing> &closing() const { return m_closing; }

    // 조회(&F) and 출력(&P).
    void list();
    void print();

private:
    QLabel *addFigure(const QString &name);
    void showDifference();
    // The counted cash as typed: nullopt for an empty box; false after the message when it
    // is no amount.
    bool readCounted(std::optional<qint64> *counted);

    AppContext &m_context;
    ClosingStore m_store;
    ReportRunner m_report;
    QLineEdit *m_date;
    QLineEdit *m_counted;
    Grid *m_grid;
    QHash<QString, QLabel *> m_figures;
    QPushButton *m_dateButton;
    QPushButton *m_view;
    QPushButton *m_print;
    QPushButton *m_close;
    std::optional<DailyClosing> m_closing;
    bool m_open = false;
};
