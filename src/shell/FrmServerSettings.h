#pragma once

#include "ServerSettings.h"

#include <QDialog>

#include <functional>
#include <optional>

class Prompter;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class Settings;

// "자료 서버 설정": where this PC keeps the shop's data — its own files, or the shop's server
// (address, port, database, user, password). Kept in the settings store per PC; the password
// only when "비밀번호 저장" is ticked. "연결 시험" tries the server and says in Korean what is
// wrong.
class FrmServerSettings : public QDialog
{
    Q_OBJECT
public:
    using Check = std::function<QString(const ServerSettings &)>; // "" when reached
    // Moves this PC's shop to the typed server ("자료를 서버로 옮기기"); true when this PC
    // uses the server from now on. keepPassword: "비밀번호 저장" is ticked.
    using Move = std::function<bool(const ServerSettings &server, bool keepPassword)>;

    FrmServerSettings(Settings &settings, Prompter &prompter,
                      const std::optional<ServerSettings> &current, QWidget *parent = nullptr);

    // The choice once accepted: the server, or nullopt for this PC's files.
    std::optional<ServerSettings> chosen() const { return m_chosen; }
    // Tests answer the connection test themselves.
    void setCheck(Check check) { m_check = std::move(check); }
    // Shows "자료를 서버로 옮기기" where this PC keeps its shop in files.
    void setMove(Move move);

    void testConnection();
    void moveToServer();
    void accept() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The typed server, or nullopt after a message when something is missing.
    std::optional<ServerSettings> typed();
    void engineChanged();

    Settings &m_settings;
    Prompter &m_prompter;
    Check m_check;
    Move m_move;
    std::optional<ServerSettings> m_chosen;
    QRadioButton *m_files;
    QRadioButton *m_server;
    QLineEdit *m_host;
    QLineEdit *m_port;
    QLineEdit *m_database;
    QLineEdit *m_user;
    QLineEdit *m_password;
    QCheckBox *m_keepPassword;
    QPushButton *m_test;
    QPushButton *m_moveButton;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};
