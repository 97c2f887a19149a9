#include "FrmMain.h"

#include "AppContext.h"
#include "AppInfo.h"
#include "DateUtil.h"
#include "FrmBackground.h"
#include "FrmCalendar.h"
#include "FrmPasswordChange.h"
#include "FrmShopInfo.h"
#include "MainMenu.h"
#include "Prompter.h"
#include "ReminderCatchUp.h"
#include "ScreenMnemonics.h"
#include "Session.h"
#include "Settings.h"
#include "ShopStore.h"
#include "StartDialogs.h"
#include "Stores.h"
#include "Twips.h"
#include "WindowPlace.h"
#include "WorkArea.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QLocale>
#include <QMdiSubWindow>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

namespace {

const QString kInitialHelp = QStringLiteral(
        "도움말 =  F1 : 선택창  Enter : 조회시선택  F3 : 입금  F4 : 삭제   F10 : 메뉴");
const QString kLedger = QStringLiteral("mnu정비내역");

// The window's documented size, 12000 x 9000 twips.
constexpr int kWidthTwips = 12000;
constexpr int kHeightTwips = 9000;
// What the older program reported for a picture it could not read.
constexpr int kInvalidPicture = 481;

QLabel *panel(QWidget *parent, const QString &name, int minimumWidth)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumWidth(minimumWidth);
    label->setContentsMargins(6, 0, 6, 0);
    return label;
}

// "조회(&F)" shows as "조회(F)" and "&&" as one "&": the marks are for buttons, not for
// reading.
QString WithoutAccessKeys(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        out += text.at(i);
    }
    return out;
}

} // namespace

FrmMain::FrmMain(AppContext &context, QWidget *parent)
    : QMainWindow(parent)
    , m_context(context)
    , m_clock([] { return QDateTime::currentDateTime(); })
    , m_programFolder(AppInfo::programFolder())
    , m_area(new WorkArea(this))
{
    setObjectName(QStringLiteral("frm주화면"));
    setWindowTitle(AppInfo::mainWindowTitle());
    setContextMenuPolicy(Qt::NoContextMenu);
    setCentralWidget(m_area);
    new ScreenMnemonics(m_area, this);

    m_actions = MainMenu::build(this);
    // No used-car site is known to us; the entry is not offered.
    m_actions.value(QStringLiteral("mnuJung"))->setVisible(false);
    buildStatusBar();
    installOwnScreens();
    placeWindow();

    Session &session = m_context.session;
    session.helpLineSink = [this](const QString &text) {
        m_help->setText(WithoutAccessKeys(text));
    };
    session.statusSink = [this] {
        showStatus();
    };
}

FrmMain::~FrmMain()
{
    // The work area's windows go after this one: they no longer reach its status bar.
    for (QMdiSubWindow *sub : m_area->subWindowList())
        sub->disconnect(this);
    m_context.session.helpLineSink = nullptr;
    m_context.session.statusSink = nullptr;
}

void FrmMain::buildStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setSizeGripEnabled(false);
    m_help = panel(this, QStringLiteral("spStatus"), 0);
    m_help->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_help->setText(kInitialHelp);
    m_date = panel(this, QStringLiteral("cmddate"), 0);
    m_weekday = panel(this, QStringLiteral("lblWeekday"), 0);
    m_time = panel(this, QStringLiteral("spTime"), 0);
    m_workDate = panel(this, QStringLiteral("sp작업일자"), 0);
    m_shopName = panel(this, QStringLiteral("sp사용자"), 160);
    m_shopName->setStyleSheet(QStringLiteral("QLabel#sp사용자 { background: rgb(234, 233, 233); "
                                             "color: rgb(87, 159, 174); font-weight: bold; "
                                             "font-size: 16pt; }"));
    // A word for the user beside the help line, shown for a while (announce).
    m_notice = panel(this, QStringLiteral("spNotice"), 0);
    m_notice->setStyleSheet(QStringLiteral("QLabel#spNotice { color: rgb(160, 0, 0); }"));
    m_notice->hide();
    bar->addWidget(m_notice);
    bar->addWidget(m_help, 1);
    for (QLabel *label : {m_date, m_weekday, m_time, m_workDate, m_shopName})
        bar->addPermanentWidget(label);
}

void FrmMain::installOwnScreens()
{
    setScreen(QStringLiteral("mnu작업일자"), [this](AppContext &context) -> QWidget * {
        return new FrmCalendar(context, m_clock().date());
    });
    setScreen(QStringLiteral("mnu사용자등록"),
              [this](AppContext &context) -> QWidget * { return new FrmShopInfo(context); });
    setScreen(QStringLiteral("mnu비밀"), [](AppContext &context) -> QWidget * {
        auto *password = new FrmPasswordChange(context);
        SetScreenPlace(password, ScreenPlace::at(3495, 60));
        return password;
    });
    setScreen(QStringLiteral("mnu배경화면"), [this](AppContext &context) -> QWidget * {
        return new FrmBackground(
                context, [this](const QString &path) { return setBackgroundPicture(path); });
    });
    setCommand(QStringLiteral("mnuExit"), [this] { close(); });
}

void FrmMain::placeWindow()
{
    // The documented 12000 x 9000 twips filled the screens of its day: the window takes the
    // whole available screen, and never less than the toolbar and the status bar need.
    QSize size(TwipsToPixels(kWidthTwips), TwipsToPixels(kHeightTwips));
    if (const auto *toolbar = findChild<QToolBar *>(QStringLiteral("tbrMenu")))
        size.setWidth(qMax(size.width(), toolbar->sizeHint().width() + 16));
    int statusWidth = 24;
    for (QLabel *label : {m_help, m_date, m_weekday, m_time, m_workDate, m_shopName}) {
        label->ensurePolished();
        statusWidth += label->sizeHint().width() + 8;
    }
    size.setWidth(qMax(size.width(), statusWidth));
    if (const QScreen *screen = this->screen())
        size = size.expandedTo(screen->availableGeometry().size())
                       .boundedTo(screen->availableGeometry().size());
    move(0, 0);
    resize(size);
}

bool FrmMain::setScreen(const QString &menuName, ScreenFactory factory)
{
    if (!m_actions.contains(menuName)) {
        qWarning("FrmMain::setScreen: there is no menu entry %s", qPrintable(menuName));
        return false;
    }
    m_screens.insert(menuName, std::move(factory));
    return setCommand(menuName, [this, menuName] { openScreen(menuName); });
}

bool FrmMain::setCommand(const QString &menuName, Command command)
{
    QAction *action = m_actions.value(menuName);
    if (!action) {
        qWarning("FrmMain::setCommand: there is no menu entry %s", qPrintable(menuName));
        return false;
    }
    disconnect(action, &QAction::triggered, this, nullptr);
    connect(action, &QAction::triggered, this, [command = std::move(command)] { command(); });
    action->setEnabled(true);
    return true;
}

bool FrmMain::start()
{
    Session &session = m_context.session;
    Prompter &prompter = m_context.prompter;
    prompter.setApplicationTitle(session.applicationTitle);
    prepareTile();
    // The backup tool reads where the stores are from here, at every start (it keeps files;
    // a server's data is not in that folder).
    if (!m_context.stores.server())
        m_context.settings.setBackupDataPath(QDir::toNativeSeparators(session.paths.dbsDir));

    StartDialogs *dialogs = m_context.start;
    if (!dialogs || !dialogs->login(this))
        return false;
    if (m_context.settings.noMsg(session.applicationTitle) == QLatin1String("0"))
        dialogs->showStartNotice(this);

    const QDateTime now = m_clock();
    session.workDate = DateText(now.date());
    fillStatus(now);
    // The clock panels follow the time all day and roll over at midnight; the working date
    // stays what the user set.
    if (!m_clockTick) {
        m_clockTick = new QTimer(this);
        m_clockTick->setInterval(1000);
        connect(m_clockTick, &QTimer::timeout, this, [this] { fillStatus(m_clock()); });
    }
    m_clockTick->start();
    placeWindow(); // after the panels are filled: their texts decide the width
    loadChosenBackground();

    if (!m_context.stores.openBase(prompter))
        return true; // the window stays up without a screen
    ShopStore shop(m_context.stores, prompter);
    if (shop.isEmpty()) {
        dialogs->enterShopInformation(this);
        if (shop.isEmpty()) {
            // Without the shop's own record nothing can be printed: the program ends.
            m_context.stores.closeAll();
            return false;
        }
    }
    // The reminders' summary a new layout left to be made is made here, under the progress
    // window, rather than by whichever screen reads it first.
    CatchUpReminders(m_context, this, QStringLiteral("정비 알림"));
    if (!m_idleScreen.isEmpty())
        openScreen(m_idleScreen);
    // The first screen is the ledger, as soon as it has a factory.
    if (m_screens.contains(kLedger))
        openScreen(kLedger);
    return true;
}

void FrmMain::fillStatus(const QDateTime &now)
{
    const QDate today = now.date();
    const QString dateText = QStringLiteral("%1년 %2월 %3일")
                                     .arg(today.year(), 4, 10, QLatin1Char('0'))
                                     .arg(today.month(), 2, 10, QLatin1Char('0'))
                                     .arg(today.day(), 2, 10, QLatin1Char('0'));
    m_date->setText(dateText);
    m_weekday->setText(KorWeekday(dateText.mid(0, 4).toInt(), dateText.mid(6, 2).toInt(),
                                  dateText.mid(10, 2).toInt()));
    m_time->setText(QLocale(QLocale::Korean, QLocale::SouthKorea)
                            .toString(now.time(), QStringLiteral("AP hh시 mm분")));
    showStatus();
}

void FrmMain::showStatus()
{
    m_workDate->setText(m_context.session.workDate);
    m_shopName->setText(m_context.session.shopName);
}

void FrmMain::prepareTile()
{
    const QString path = QDir(m_programFolder).filePath(QStringLiteral("Image/mainbg.jpg"));
    if (!QFileInfo::exists(path))
        return;
    QImageReader reader(path);
    const QImage tile = reader.read();
    if (tile.isNull()) {
        ShowError(m_context.prompter, kInvalidPicture, reader.errorString(),
                  QStringLiteral("LoadMainBG"), QStringLiteral("modCompileEnv"));
        return;
    }
    m_area->setTile(QPixmap::fromImage(tile));
}

void FrmMain::loadChosenBackground()
{
    const QString path = m_context.settings.backgroundPicture();
    if (path.isEmpty() || setBackgroundPicture(path))
        return;
    m_context.prompter.message(QStringLiteral("바탕화면으로 지정된 ") + path
                                       + QStringLiteral(" 화일이 없거나 손상되었습니다!"),
                               QStringLiteral("바탕화면 없슴"), MsgIcon::Critical);
}

void FrmMain::announce(const QString &text)
{
    m_notice->setText(text);
    m_notice->show();
    QTimer::singleShot(30000, m_notice, &QWidget::hide);
}

bool FrmMain::setBackgroundPicture(const QString &path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QImage picture = reader.read();
    if (picture.isNull())
        return false;
    m_area->setPicture(QPixmap::fromImage(picture));
    return true;
}

bool FrmMain::setIdleScreen(const QString &menuName)
{
    if (!m_screens.contains(menuName))
        return false;
    m_idleScreen = menuName;
    return true;
}

QWidget *FrmMain::openScreen(const QString &menuName)
{
    if (QMdiSubWindow *open = m_open.value(menuName)) {
        if (open->isMinimized())
            open->showNormal();
        open->show();
        m_area->setActiveSubWindow(open);
        open->raise();
        return open->widget();
    }
    const ScreenFactory factory = m_screens.value(menuName);
    if (!factory)
        return nullptr;
    QWidget *screen = factory(m_context);
    if (!screen)
        return nullptr;
    screen->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow *sub = m_area->addSubWindow(
            screen,
            Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                    | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    QPixmap noIcon(1, 1);
    noIcon.fill(Qt::transparent);
    sub->setWindowIcon(QIcon(noIcon));
    sub->setOption(QMdiSubWindow::RubberBandResize);
    // A dialog ends by hiding itself; its window in the work area goes with it.
    if (auto *dialog = qobject_cast<QDialog *>(screen))
        connect(dialog, &QDialog::finished, sub, &QWidget::close);
    connect(screen, &QObject::destroyed, sub, &QWidget::close);
    // The help line of a closed screen helps no more. A screen still open has written its own
    // when it became the active one.
    connect(sub, &QObject::destroyed, this, [this, sub] {
        QMdiSubWindow *current = m_area->currentSubWindow();
        if (!current || current == sub)
            m_help->setText(kInitialHelp);
        if (m_closing)
            return;
        emit screenClosed();
        // The work area is told of the window's end after this: look once it has been. The
        // idle screen closed on its own comes back too: the work area is never left empty.
        if (!m_idleScreen.isEmpty()) {
            QTimer::singleShot(0, this, [this] {
                if (!m_closing && m_area->subWindowList().isEmpty())
                    openScreen(m_idleScreen);
            });
        }
    });
    m_open.insert(menuName, sub);

    sub->adjustSize();
    const QSize room = m_area->viewport()->size();
    const ScreenPlace place = ScreenPlaceOf(screen);
    // The work area, unless the screen cannot be that small: once shown and filled, a screen
    // would rather be larger than the area.
    if (place.kind == ScreenPlace::Kind::FillWorkArea)
        sub->resize(room.expandedTo(sub->minimumSizeHint()));
    QPoint at((room.width() - sub->width()) / 2, (room.height() - sub->height()) / 2);
    if (place.kind == ScreenPlace::Kind::At)
        at = place.pixels;
    else if (place.kind == ScreenPlace::Kind::CentredAtTop)
        at.setY(0);
    // Moved in where the work area is too small for the documented place.
    at.setX(qMax(0, qMin(at.x(), room.width() - sub->width())));
    at.setY(qMax(0, qMin(at.y(), room.height() - sub->height())));
    sub->move(at);
    sub->show();
    m_area->setActiveSubWindow(sub);
    return screen;
}

void FrmMain::closeEvent(QCloseEvent *event)
{
    // Before the window was ever shown (login abandoned) nothing is asked.
    if (!isVisible() || m_closing) {
        event->accept();
        return;
    }
    if (m_exitQuestion && !m_exitQuestion()) {
        event->ignore();
        return;
    }
    m_closing = true;
    m_area->closeAllSubWindows();
    m_area->setPicture(QPixmap());
    m_area->setTile(QPixmap());
    event->accept();
}
