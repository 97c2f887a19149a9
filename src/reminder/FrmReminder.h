#pragma once

#include "ExpiryPrintout.h"
#include "ServiceReminders.h"
#include "SmsLink.h"
#include "TickedList.h"

#include <QDate>
#include <QList>
#include <QWidget>

class Grid;
class Progress;
class ProcessLauncher;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
struct AppContext;

// "정비 알림": the vehicles due for a service of the shop's intervals between two dates (by
// default everything overdue and what falls due in the next 30 days), narrowed to one service,
// a vehicle number fragment or the beginning of a name. Rows are ticked as on the SMS list and
// the ticked ones go to the SMS or fax/voice sender, a CSV file, address labels or service
// letters, by the same paths the SMS list and the expiry inquiry use.
class FrmReminder : public QWidget
{
    Q_OBJECT
public:
    enum Column {
        Tick = 1,
        Customer,
        Vehicle,
        Mobile,
        Service,
        LastDate,
        LastKm,
        TodayKm,
        Due,
        Days,
        SmsName, // hidden: "차량번호(고객명)" as the SMS list writes it
        SmsNumber, // hidden: the number the SMS list would take
        ColumnCount = SmsNumber
    };
    static constexpr int kDaysAhead = 30;

    // today: the day the period and the predictions count from.
    FrmReminder(AppContext &context, ProcessLauncher &launcher,
                const QDate &today = QDate::currentDate(), QWidget *parent = nullptr);

    Grid *grid() const { return m_grid; }
    QLineEdit *dateField(int index) const { return index == 0 ? m_from : m_to; }
    QComboBox *serviceBox() const { return m_service; }
    QLineEdit *vehicleBox() const { return m_vehicle; }
    QLineEdit *nameBox() const { return m_name; }
    QCheckBox *allBox() const { return m_ticks->allBox(); }
    QCheckBox *pdfBox() const { return m_pdf; }
    QLabel *countLabel() const { return m_ticks->countLabel(); }
    SmsLink &link() { return m_link; }
    ExpiryPrintout &printout() { return m_printout; }
    void setProgress(Progress *progress) { m_progress = progress; }
    void setCsvFolder(const QString &folder) { m_csvFolder = folder; }

    // The list of the period and the other conditions.
    void search();
    // The rows found, in list order.
    const QList<DueService> &found() const { return m_found; }
    // The ticked rows' services.
    QList<DueService> ticked() const;
    void setTicked(int row, bool ticked);
    int tickedCount() const { return m_ticks->tickedCount(); }

    bool transfer(int kind);
    bool saveCsv();
    bool printLabels();
    bool printLetters();

    // "12일 지남", "오늘", "5일 남음".
    static QString daysText(qint64 daysLeft);

private:
    void buildLayout();
    void fillServices();
    void clearList();
    static QStringList rowTexts(const DueService &d, const QString &days);
    void markOverdue(int fromRow);
    // False after telling the user nothing is ticked.
    bool anyTicked(const QString &title);
    // The list leaves out the address; labels and letters read it for their rows.
    bool withAddresses(QList<DueService> &services);
    Progress *progress();

    AppContext &m_context;
    QDate m_today;
    ServiceReminders m_reminders;
    SmsLink m_link;
    ExpiryPrintout m_printout;
    QLineEdit *m_from;
    QLineEdit *m_to;
    QComboBox *m_service;
    QLineEdit *m_vehicle;
    QLineEdit *m_name;
    QPushButton *m_search;
    Grid *m_grid;
    TickedList *m_ticks;
    QPushButton *m_sms;
    QPushButton *m_fax;
    QPushButton *m_csv;
    QPushButton *m_labels;
    QPushButton *m_letters;
    QCheckBox *m_pdf;
    QPushButton *m_exit;
    Progress *m_progress = nullptr;
    Progress *m_ownProgress = nullptr;
    QString m_csvFolder;
    QList<DueService> m_found;
    bool m_open = false;
};
