/*
 * Shows a dialog that copies this PC's data to a chosen server, then switches the settings to that
 * server. offerOn installs it as the move callback of the settings window. The dialog is built
 * there for each request and run modally, and the window reads moved() back. start() does the work
 * in a fixed order. It asks ShopMove whether the server already holds data, gets leave to replace
 * that data if so, and runs the copy while feeding the progress window. Only an Outcome::Moved
 * result saves the server settings and sets m_moved, which later makes the close button accept
 * rather than reject.
 */
#include "FrmServerMove.h"

#include "FrmServerSettings.h"

#include "FrmProgress.h"
#include "Prompter.h"
#include "ShopMove.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kTitle = QStringLiteral("자료를 서버로 옮기기");
// The progress counts in hundredths of the rows.
constexpr int kSteps = 100;

} // namespace

FrmServerMove::FrmServerMove(Settings &settings, Prompter &prompter, const DataPaths &from,
                             const ServerSettings &to, bool keepPassword, QWidget *parent)
    : QDialog(parent)
    , m_settings(settings)
    , m_prompter(prompter)
    , m_from(from)
    , m_to(to)
    , m_keepPassword(keepPassword)
    , m_result(new QLabel(this))
    , m_start(new QPushButton(QStringLiteral("옮기기(&M)"), this))
    , m_close(new QPushButton(QStringLiteral("닫기(&C)"), this))
{
    setObjectName(QStringLiteral("frm서버로옮기기"));
    setWindowTitle(kTitle);
    m_result->setObjectName(QStringLiteral("lbl결과"));
    m_start->setObjectName(QStringLiteral("cmd옮기기"));
    m_close->setObjectName(QStringLiteral("cmd닫기"));
    // The move button takes Enter by default and the close button is kept from becoming default on
    // focus, so Enter starts the move until a success hands the default to close.
    m_start->setDefault(true);
    m_close->setAutoDefault(false);
    m_result->setWordWrap(true);
    m_result->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto *source = new QLabel(QDir::toNativeSeparators(m_from.dbsDir), this);
    source->setObjectName(QStringLiteral("lbl옮길자료"));
    auto *target = new QLabel(m_to.displayName(), this);
    target->setObjectName(QStringLiteral("lbl서버"));
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("이 컴퓨터의 자료"), this), 0, 0);
    grid->addWidget(source, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("옮겨 갈 서버"), this), 1, 0);
    grid->addWidget(target, 1, 1);
    auto *about = new QLabel(QStringLiteral("이 컴퓨터의 자료를 모두 서버로 옮긴 뒤, 표마다 행 "
                                            "수를, 고객마다 정비내역·입금·미수금 합계를 "
                                            "비교합니다.\n모두 같을 때에만 이 컴퓨터가 서버의 "
                                            "자료를 쓰도록 바꿉니다. 이 컴퓨터의 자료 파일은 "
                                            "그대로 둡니다."),
                             this);
    about->setWordWrap(true);
    about->setMinimumWidth(420);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_start);
    buttons->addWidget(m_close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(about);
    layout->addWidget(m_result);
    layout->addLayout(buttons);

    connect(m_start, &QPushButton::clicked, this, &FrmServerMove::start);
    // The result of exec() tells the caller whether the settings were switched, since accept
    // happens only after a successful move.
    connect(m_close, &QPushButton::clicked, this, [this] {
        if (m_moved)
            accept();
        else
            reject();
    });
}

FrmServerMove::~FrmServerMove() = default;

void FrmServerMove::showResult(const QString &text)
{
    m_result->setText(text);
}

void FrmServerMove::offerOn(FrmServerSettings &settingsWindow, Settings &settings,
                            Prompter &prompter, const DataPaths &from, const ModalRunner &run,
                            const ShopMove::BeforeReplace &beforeReplace)
{
    // The settings window, settings and prompter are captured by reference and must outlive every
    // use of this callback; from, run and beforeReplace are captured by value.
    settingsWindow.setMove([&settingsWindow, &settings, &prompter, from, run,
                            beforeReplace](const ServerSettings &to, bool keepPassword) {
        FrmServerMove move(settings, prompter, from, to, keepPassword, &settingsWindow);
        move.setBeforeReplace(beforeReplace);
        run(move);
        return move.moved();
    });
}

void FrmServerMove::showFailure(const QString &reason)
{
    // The reason is shown in the dialog's label and in a warning box, both ending with the note
    // that this PC's settings stay unchanged.
    const QString text = reason + QStringLiteral("\n이 컴퓨터의 설정은 그대로입니다.");
    showResult(text);
    m_prompter.message(text, kTitle, MsgIcon::Warning);
}

void FrmServerMove::start()
{
    // After a success the move never runs a second time.
    if (m_moved)
        return;
    ShopMove move(m_from, m_to);
    // An empty optional means the server could not be asked; move.error() then holds the reason.
    const std::optional<bool> holdsShop = move.serverHoldsShop();
    if (!holdsShop) {
        showFailure(move.error());
        return;
    }
    // Without a backup hook, a server that already holds data is never replaced, and no question
    // is asked.
    if (*holdsShop && !m_beforeReplace) {
        showFailure(QStringLiteral("서버(%1)에 이미 다른 자료가 있습니다. 그 자료를 백업할 수 "
                                   "없어 바꾸지 않았습니다.")
                            .arg(m_to.displayName()));
        return;
    }
    if (*holdsShop
        && !m_prompter.question(QStringLiteral("서버(%1)에 이미 다른 자료가 있습니다.\n"
                                               "서버의 자료를 백업해 둔 뒤 모두 지우고 이 "
                                               "컴퓨터의 자료로 바꿀까요?")
                                        .arg(m_to.displayName()),
                                kTitle, false)) {
        showResult(QStringLiteral("서버의 자료를 그대로 두고 옮기지 않았습니다."));
        return;
    }

    // The progress window is created once and reused on retries, and only when no Progress was
    // supplied through setProgress; m_window owns it.
    if (!m_progress) {
        auto *window = new FrmProgress(this);
        m_window.reset(window);
        m_progress = window;
    }
    m_progress->SetFormMode(kTitle, kSteps);
    int shown = 0;
    // shown counts the increments already made, so each call adds only the difference. Example:
    // done 250 of total 1000 gives step 25 (25 increments); done 500 then adds 25 more. A total of
    // 0 jumps straight to 100. The product is computed in qint64.
    move.setProgress([&](const QString &, qint64 done, qint64 total) {
        const int step = total > 0 ? int(done * kSteps / total) : kSteps;
        for (; shown < step; ++shown)
            m_progress->ProgInc();
        return true;
    });
    // The button stays disabled during the run, comes back only after a failure so the user can
    // retry, and stays disabled after a success.
    m_start->setEnabled(false);
    move.setBeforeReplace(m_beforeReplace);
    const ShopMove::Outcome outcome = move.run(*holdsShop);
    // The progress window is finished whatever the outcome.
    m_progress->Finish();

    if (outcome != ShopMove::Outcome::Moved) {
        m_start->setEnabled(true);
        showFailure(move.error());
        return;
    }
    // The server settings are saved only here, after the copy was compared, with the password kept
    // or dropped as chosen in the settings window.
    ServerSettings::save(m_settings, m_to, m_keepPassword);
    m_moved = true;
    const ShopMove::Summary &summary = move.summary();
    const QString text = QStringLiteral("자료를 서버로 옮겼습니다.\n"
                                        "표 %1개, %2행을 옮기고 고객 %3명의 합계를 "
                                        "비교했습니다. 모두 같습니다.\n"
                                        "이 컴퓨터는 이제 서버의 자료를 씁니다. 자료 폴더의 "
                                        "파일은 그대로 두었습니다.")
                                 .arg(summary.tables)
                                 .arg(QLocale().toString(summary.rows))
                                 .arg(summary.customers);
    showResult(text);
    // After a success Enter closes the dialog, which then accepts.
    m_close->setDefault(true);
    m_prompter.message(text, kTitle, MsgIcon::Information);
}
