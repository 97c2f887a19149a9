#pragma once

#include <QDialog>

#include <optional>

class QLineEdit;
class QPushButton;

// frm참조: the one-line entry of a new or changed code name. "확인(&S)" hands the text back;
// any other way out hands back nothing. The opener sets the caption.
class FrmCodeEntry : public QDialog
{
    Q_OBJECT
public:
    explicit FrmCodeEntry(QWidget *parent = nullptr);

    QLineEdit *text() const { return m_text; }
    void setText(const QString &text);
    // What 확인 handed back; nullopt until then and after any other way out.
    std::optional<QString> entered() const { return m_entered; }

    void accept() override;
    void reject() override;

private:
    QLineEdit *m_text;
    QPushButton *m_ok;
    QPushButton *m_exit;
    std::optional<QString> m_entered;
};
