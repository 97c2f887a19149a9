#pragma once

#include "DataPaths.h"
#include "ModalRunner.h"
#include "ServerSettings.h"
#include "ShopMove.h"

#include <QDialog>

#include <memory>

class FrmServerSettings;
class Progress;
class Prompter;
class QLabel;
class QPushButton;
class Settings;

// "자료를 서버로 옮기기": the shop of this PC's data folder goes to the server typed in
// "자료 서버 설정" (ShopMove), with the progress window; a server that holds a shop already is
// replaced only when the user says so. This PC is set to the server only after the copy was
// compared; the files stay as they are.
class FrmServerMove : public QDialog
{
    Q_OBJECT
public:
    FrmServerMove(Settings &settings, Prompter &prompter, const DataPaths &from,
                  const ServerSettings &to, bool keepPassword, QWidget *parent = nullptr);
    ~FrmServerMove() override;

    // Lets settings offer the move of the shop in from to the server typed there; run shows
    // the window modally (a test's scripted runner, or exec()). beforeReplace backs up a shop
    // the move would replace.
    static void offerOn(FrmServerSettings &settingsWindow, Settings &settings, Prompter &prompter,
                        const DataPaths &from, const ModalRunner &run,
                        const ShopMove::BeforeReplace &beforeReplace);

    // Run before a shop on the server is replaced; without it nothing is replaced.
    void setBeforeReplace(ShopMove::BeforeReplace hook) { m_beforeReplace = std::move(hook); }

    // Whether this PC now uses the server.
    bool moved() const { return m_moved; }
    // Tests watch the progress themselves.
    void setProgress(Progress *progress) { m_progress = progress; }

    // The "옮기기" button.
    void start();

private:
    void showResult(const QString &text);
    void showFailure(const QString &reason);

    Settings &m_settings;
    Prompter &m_prompter;
    DataPaths m_from;
    ServerSettings m_to;
    bool m_keepPassword;
    bool m_moved = false;
    Progress *m_progress = nullptr;
    ShopMove::BeforeReplace m_beforeReplace;
    std::unique_ptr<Progress> m_window; // the progress window, when no other was given
    QLabel *m_result;
    QPushButton *m_start;
    QPushButton *m_close;
};
