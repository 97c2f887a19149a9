#pragma once

#include "ExpiryStore.h"
#include "SmsLink.h"
#include "TickedList.h"

#include <QDate>
#include <QList>
#include <QWidget>

class Grid;
class Progress;
class ProcessLauncher;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
struct AppContext;

// FrmSMS ("문자 전송(SMS)"): customers chosen all, by an expiry period or by the period their
// engine oil is due in (the service intervals' 엔진오일), ticked one by one
// or all at once, and handed to the SMS or fax/voice sender, or saved as a CSV file for a web
// SMS service.
class FrmSms : public QWidget
{
    Q_OBJECT
public:
    enum Column { Tick = 1, Name, Number, Remark };
    // The fifth, 엔진오일교환, lists the customers whose engine oil is due in the period.
    static constexpr int kFilters = 5;
    static constexpr int kEngineOilFilter = 4;

    // today: the day both dates open on.
    FrmSms(AppContext &context, ProcessLauncher &launcher,
           const QDate &today = QDate::currentDate(), QWidget *parent = nullptr);

    Grid *grid() const { return m_grid; }
    QRadioButton *filter(int index) const { return m_filters.value(index); }
    QLineEdit *dateField(int index) const { return index == 0 ? m_from : m_to; }
    QCheckBox *allBox() const { return m_ticks->allBox(); }
    QLabel *countLabel() const { return m_ticks->countLabel(); }
    SmsLink &link() { return m_link; }
    void setProgress(Progress *progress) { m_progress = progress; }
    // Where the CSV files go; the user's documents folder unless set.
    void setCsvFolder(const QString &folder) { m_csvFolder = folder; }
    QString lastCsv() const { return m_lastCsv; }

    // The list of the chosen filter and period.
    void search();
    // btnTrans(kind): the ticked rows to the SMS (0) or fax/voice (1) sender.
    bool transfer(int kind);
    // The ticked rows into a CSV file.
    bool saveCsv();
    // The tick of a row, with its colour and the count.
    void setTicked(int row, bool ticked);
    void toggle(int row);
    int tickedCount() const { return m_ticks->tickedCount(); }

    // The remark column's header of a filter.
    static QString remarkHeader(int filter);

private:
    void buildLayout();
    int currentFilter() const;
    // The rows of the engine-oil filter: (name, number, due date); nullopt after a message.
    std::optional<QList<QStringList>> engineOilRows(const QString &from, const QString &to);
    void filterChosen();
    void clearList();
    void focusChanged(QWidget *old, QWidget *now);
    // Whether a date field holds a date (normalised in place); false after the message.
    bool checkDate(QLineEdit *field);
    Progress *progress();

    AppContext &m_context;
    ExpiryStore m_store;
    SmsLink m_link;
    QList<QRadioButton *> m_filters;
    QLineEdit *m_from;
    QLineEdit *m_to;
    QPushButton *m_search;
    QPushButton *m_sms;
    QPushButton *m_fax;
    QPushButton *m_csv;
    QPushButton *m_exit;
    Grid *m_grid;
    TickedList *m_ticks;
    Progress *m_progress = nullptr;
    Progress *m_ownProgress = nullptr;
    QString m_csvFolder;
    QString m_lastCsv;
    bool m_checkingDate = false;
    bool m_open = false;
};
