#pragma once

#include "Settings.h"

#include <QDialog>

class Prompter;
class QLineEdit;

// FrmMargin, "Margin설정": the top margin (lines of 1/6 inch) and the left margin (character
// columns) of one kind of document. 설정 stores both and closes, 취소 closes.
class FrmMargin : public QDialog
{
    Q_OBJECT
public:
    FrmMargin(Settings &settings, Prompter &prompter, Settings::DocumentKind kind,
              QWidget *parent = nullptr);

    QLineEdit *topField() const { return m_top; }
    QLineEdit *leftField() const { return m_left; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void load();
    void store();
    bool isWholeNumber(QLineEdit *field);

    Settings &m_settings;
    Prompter &m_prompter;
    Settings::DocumentKind m_kind;
    QLineEdit *m_top;
    QLineEdit *m_left;
    bool m_shown = false;
};
