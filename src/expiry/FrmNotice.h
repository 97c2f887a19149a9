#pragma once

#include "NoticeStore.h"

#include <QWidget>

class QPlainTextEdit;
class QPushButton;
struct AppContext;

// frm안내장 ("안내장"): the text every notice letter prints, kept in table 안내장.
class FrmNotice : public QWidget
{
    Q_OBJECT
public:
    explicit FrmNotice(AppContext &context, QWidget *parent = nullptr);

    QPlainTextEdit *memo() const { return m_memo; }
    QPushButton *saveButton() const { return m_save; }

    // 신규(&N): an empty text to write anew.
    void newText();
    // 저장(&S): stores the text; false after a message.
    bool save();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // The text was saved elsewhere since it was read here: reload or keep the typing.
    void staleSave();
    AppContext &m_context;
    NoticeStore m_store;
    QPlainTextEdit *m_memo;
    QPushButton *m_new;
    QPushButton *m_save;
    QPushButton *m_close;
    NoticeText m_notice; // the stored text's row and version the screen is at
    bool m_open = false;
};
