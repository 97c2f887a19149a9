#pragma once

#include <QWidget>

#include <functional>
#include <memory>

class Progress;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
struct AppContext;

// 우편번호 자료 가져오기 (기초자료 등록): the user picks the national postcode files (a folder
// or a zip), says yes once, and the import runs with the progress window; the summary stays
// in the window (rows per province, the first refused lines and why).
class FrmPostalImport : public QWidget
{
    Q_OBJECT
public:
    explicit FrmPostalImport(AppContext &context, QWidget *parent = nullptr);
    ~FrmPostalImport() override;

    // Tests watch the progress themselves.
    void setProgress(Progress *progress) { m_progress = progress; }

    QLineEdit *pathField() const { return m_path; }
    QString summary() const;

    void choose(bool folder);
    // The "가져오기" button: true when the new addresses replaced the old ones.
    bool start();

private:
    AppContext &m_context;
    Progress *m_progress = nullptr;
    std::unique_ptr<Progress> m_window;
    QLineEdit *m_path;
    QPushButton *m_folder;
    QPushButton *m_zip;
    QPushButton *m_start;
    QPushButton *m_close;
    QPlainTextEdit *m_summary;
};
