#pragma once

#include "ShopStore.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
struct AppContext;

// frm사용자등록, "사용자 등록": the shop's name, numbers, owner and address as print-outs
// and the status bar show them.
class FrmShopInfo : public QDialog
{
    Q_OBJECT
public:
    explicit FrmShopInfo(AppContext &context, QWidget *parent = nullptr);

    QLineEdit *field(int index) const { return m_fields.value(index); }
    int rowCode() const { return m_rowCode; }
    // F1 in the postal-code field.
    void searchAddress();
    void save();
    void clearFields();
    // "주민번호 뒷자리 지우기": every stored back part erased, once a verified backup exists,
    // after a question and the password.
    void eraseResidentBackParts();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void load();

    AppContext &m_context;
    ShopStore m_store;
    QList<QLineEdit *> m_fields;
    QPushButton *m_new;
    QPushButton *m_save;
    QPushButton *m_close;
    QPushButton *m_eraseResident;
    int m_rowCode = ShopStore::kNoRow;
    qint64 m_version = 0; // the row version of the shop's record the screen is at
    bool m_loading = false;
};
