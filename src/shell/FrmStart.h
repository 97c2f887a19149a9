#pragma once

#include "LoginService.h"
#include "ServerSettings.h"

#include <QDialog>
#include <QPixmap>

#include <optional>

class QLineEdit;
class QPushButton;
struct AppContext;

// The login window (frmstart): loading it prepares the stores; Enter checks the password.
// Accepted means the login succeeded; anything else ends the program.
class FrmStart : public QDialog
{
    Q_OBJECT
public:
    explicit FrmStart(AppContext &context, QWidget *parent = nullptr);

    // Runs the loading steps; the window stays up even when one fails.
    void load();
    QLineEdit *passwordBox() const { return m_password; }
    const LoginService &service() const { return m_service; }

    // "자료 서버 설정(F9)": where this PC keeps the data. A new place closes the window
    // without a login; the program then opens the stores there and logs in again.
    void chooseDataPlace();
    bool dataPlaceChanged() const { return m_dataPlaceChanged; }
    // The place chosen (nullopt: this PC's files), once dataPlaceChanged().
    const std::optional<ServerSettings> &dataPlace() const { return m_dataPlace; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void checkPassword();

    AppContext &m_context;
    LoginService m_service;
    QLineEdit *m_password;
    QPushButton *m_serverSettings;
    QPixmap m_background;
    std::optional<ServerSettings> m_dataPlace;
    bool m_dataPlaceChanged = false;
};
