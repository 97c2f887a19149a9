#pragma once

#include "CustomerImport.h"
#include "TableFile.h"

#include <QWidget>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
struct AppContext;

// frm고객가져오기 ("고객 자료 가져오기"): a customer list from a .csv or .xlsx file into the
// shop. The first rows are shown with a field choice above each column (proposed from the
// headers, or as the last import had them); one choice says what becomes of a vehicle
// number the shop already has. The import is all or nothing, with progress and a cancel
// button, and ends with what was added, filled, skipped and refused.
class FrmCustomerImport : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kPreviewRows = 20;

    explicit FrmCustomerImport(AppContext &context, QWidget *parent = nullptr);

    // Reads the file and shows its first rows with the proposed mapping; false (after a
    // message) when it cannot be read.
    bool openFile(const QString &path);
    // The field of each column as the combos show it now.
    QList<int> targets() const;
    void setTarget(int column, int target);
    DuplicateChoice duplicateChoice() const;
    void setDuplicateChoice(DuplicateChoice choice);
    bool firstRowIsHeader() const;

    // 가져오기: asks, then imports every row of the file; the summary is shown and kept.
    void runImport();
    const ImportSummary &lastSummary() const { return m_summary; }

    QTableWidget *preview() const { return m_preview; }
    QPushButton *importButton() const { return m_import; }
    QPushButton *cancelButton() const { return m_cancel; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void chooseFile();
    void showPreview();
    void mappingChanged();
    QList<TableRow> dataRows() const;
    void setRunning(bool running);

    AppContext &m_context;
    bool m_open = false;
    TableData m_data;
    QString m_path;
    int m_columns = 0;
    ImportSummary m_summary;
    bool m_running = false;
    bool m_cancelRequested = false;

    QLineEdit *m_file;
    QPushButton *m_choose;
    QLabel *m_info;
    QCheckBox *m_header;
    QTableWidget *m_preview;
    QList<QComboBox *> m_combos;
    QButtonGroup *m_duplicates;
    QProgressBar *m_progress;
    QLabel *m_status;
    QPlainTextEdit *m_refused;
    QPushButton *m_import;
    QPushButton *m_cancel;
    QPushButton *m_close;
};
