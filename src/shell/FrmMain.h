#pragma once

#include <QDateTime>
#include <QHash>
#include <QMainWindow>
#include <QPointer>

#include <functional>

class QAction;
class QLabel;
class QTimer;
class QMdiSubWindow;
class WorkArea;
struct AppContext;

// frm주화면, the frame of the application. start() runs the start-up: login, notice, working
// date, status bar, background and the shop record. Screens open inside its work area from
// the menu and the toolbar; closing it offers the backup and ends the program.
//
// A menu entry works once it has a screen factory (setScreen) or a command (setCommand);
// until then it stays disabled, and naming an entry that does not exist is refused. A screen
// names its place in the work area with SetScreenPlace; otherwise it is centred. The login,
// the notice and the shop record are modal windows of the Dialogs.
class FrmMain : public QMainWindow
{
    Q_OBJECT
public:
    using ScreenFactory = std::function<QWidget *(AppContext &context)>;
    using Command = std::function<void()>;
    using Clock = std::function<QDateTime()>;
    // Asked when the window is to close; false keeps it open.
    using ExitQuestion = std::function<bool()>;

    explicit FrmMain(AppContext &context, QWidget *parent = nullptr);
    ~FrmMain() override;

    // The date and time the status bar follows and the working date starts from (now by
    // default).
    void setClock(Clock clock) { m_clock = std::move(clock); }
    void setExitQuestion(ExitQuestion question) { m_exitQuestion = std::move(question); }
    WorkArea *workArea() const { return m_area; }
    QAction *menuAction(const QString &name) const { return m_actions.value(name); }

    // Pictures are looked for here (the program folder by default).
    void setProgramFolder(const QString &folder) { m_programFolder = folder; }
    // Both fail loudly (false, and a warning) for a menu entry that does not exist.
    bool setScreen(const QString &menuName, ScreenFactory factory);
    bool setCommand(const QString &menuName, Command command);
    // The screen shown whenever no other is open: opened first at start, beneath the first
    // screen, and again whenever the work area is left empty (also when it was closed itself
    // as the only screen). False for an entry without screen.
    bool setIdleScreen(const QString &menuName);

    // The start-up sequence; false when the program must end (login abandoned, or the
    // shop record still missing).
    bool start();
    // Opens the screen of a menu entry, or brings it to the front when it is open;
    // returns the screen, nullptr when the entry has no screen.
    QWidget *openScreen(const QString &menuName);
    // A word for the user in the status bar beside the help line, for half a minute, such as
    // a reminder at start-up.
    void announce(const QString &text);
    // The window's background picture; false when the file is no picture.
    bool setBackgroundPicture(const QString &path);

signals:
    // A screen of the work area has closed (what it changed may show elsewhere).
    void screenClosed();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildStatusBar();
    void placeWindow();
    void installOwnScreens();
    void fillStatus(const QDateTime &now);
    void showStatus();
    void prepareTile();
    void loadChosenBackground();

    AppContext &m_context;
    Clock m_clock;
    ExitQuestion m_exitQuestion;
    QString m_programFolder;
    WorkArea *m_area;
    QHash<QString, QAction *> m_actions;
    QHash<QString, ScreenFactory> m_screens;
    QHash<QString, QPointer<QMdiSubWindow>> m_open;
    QString m_idleScreen;
    QLabel *m_help = nullptr;
    QLabel *m_notice = nullptr;
    QLabel *m_date = nullptr;
    QLabel *m_weekday = nullptr;
    QLabel *m_time = nullptr;
    QLabel *m_workDate = nullptr;
    QLabel *m_shopName = nullptr;
    QTimer *m_clockTick = nullptr;
    bool m_closing = false;
};
