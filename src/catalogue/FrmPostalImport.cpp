/*
 * Lets the user choose a folder or a zip of postcode files, runs PostalImportJob on it and shows
 * the job's summary text in a read-only box. choose only fills the path field. start checks the
 * path, asks once and opens the postal store, then runs the job to its end under a wait cursor
 * with the progress window. That window is made on the first start unless setProgress supplied
 * one, and m_window owns only a window made here.
 */
#include "FrmPostalImport.h"

#include "AppContext.h"
#include "EntryDialogs.h"
#include "FrmProgress.h"
#include "PostalImportJob.h"
#include "Prompter.h"
#include "Stores.h"
#include "WaitCursor.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kTitle = QStringLiteral("우편번호 자료 가져오기");

} // namespace

FrmPostalImport::FrmPostalImport(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_path(new QLineEdit(this))
    , m_folder(new QPushButton(QStringLiteral("폴더 선택(&F)..."), this))
    , m_zip(new QPushButton(QStringLiteral("파일 선택(&Z)..."), this))
    , m_start(new QPushButton(QStringLiteral("가져오기(&I)"), this))
    , m_close(new QPushButton(QStringLiteral("닫기(&K)"), this))
    , m_summary(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("frm우편번호가져오기"));
    setWindowTitle(kTitle);
    m_path->setObjectName(QStringLiteral("txt경로"));
    m_folder->setObjectName(QStringLiteral("cmd폴더"));
    m_zip->setObjectName(QStringLiteral("cmd파일"));
    m_start->setObjectName(QStringLiteral("cmd가져오기"));
    m_close->setObjectName(QStringLiteral("cmdexit"));
    m_summary->setObjectName(QStringLiteral("txt결과"));
    m_summary->setReadOnly(true);
    // NoWrap keeps each summary line whole; long lines scroll sideways.
    m_summary->setLineWrapMode(QPlainTextEdit::NoWrap);

    auto *help = new QLabel(
            QStringLiteral(
                    "우정사업본부 우편번호 DB(epost.go.kr)에서 내려받은 시도별 도로명주소 "
                    "파일(.txt)이 든 폴더나, 그 파일들을 담은 압축 파일(.zip)을 고르십시오.\n"
                    "모든 파일을 읽었을 때만 지금의 우편번호 자료를 새 자료로 바꿉니다."),
            this);
    help->setWordWrap(true);
    auto *pathRow = new QHBoxLayout;
    pathRow->addWidget(new QLabel(QStringLiteral("파일 위치"), this));
    pathRow->addWidget(m_path, 1);
    pathRow->addWidget(m_folder);
    pathRow->addWidget(m_zip);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_start);
    buttons->addWidget(m_close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(help);
    layout->addLayout(pathRow);
    layout->addWidget(m_summary, 1);
    layout->addLayout(buttons);
    resize(720, 420);

    connect(m_folder, &QPushButton::clicked, this, [this] { choose(true); });
    connect(m_zip, &QPushButton::clicked, this, [this] { choose(false); });
    connect(m_start, &QPushButton::clicked, this, [this] { start(); });
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
}

FrmPostalImport::~FrmPostalImport() = default;

QString FrmPostalImport::summary() const
{
    return m_summary->toPlainText();
}

void FrmPostalImport::choose(bool folder)
{
    // Without an entry window no chooser can be shown, and the path is left as it is.
    if (!m_context.entries)
        return;
    const QString chosen = folder
            ? m_context.entries->chooseFolder(QStringLiteral("우편번호 파일 폴더"), this)
            : m_context.entries->chooseFileToRead(QStringLiteral("우편번호 파일"),
                                                  QStringLiteral("우편번호 파일 (*.zip *.txt)"),
                                                  this);
    // An empty result, as from a cancelled chooser, keeps the earlier path.
    if (!chosen.isEmpty())
        m_path->setText(chosen);
}

bool FrmPostalImport::start()
{
    const QString path = m_path->text().trimmed();
    // An empty or blank path stops before any question, with the focus on the field.
    if (path.isEmpty()) {
        ShowMsg(m_context.prompter,
                QStringLiteral("가져올 우편번호 파일의 폴더나 압축 파일을 "
                               "고르십시오."),
                kTitle);
        m_path->setFocus();
        return false;
    }
    if (!m_context.prompter.question(QStringLiteral("%1 의 우편번호 파일로 지금의 도로명주소 "
                                                    "자료를 바꿉니다.\n전국 자료는 몇 분 "
                                                    "걸립니다. 가져올까요?")
                                             .arg(path),
                                     kTitle, true)) {
        return false;
    }
    // A store that does not open ends here with false, and no job is run.
    if (!m_context.stores.openPostal(m_context.prompter))
        return false;
    // Made once and reused; when setProgress has already set m_progress, no window is made and
    // m_window stays empty.
    if (!m_progress) {
        auto *window = new FrmProgress(this);
        m_window.reset(window);
        m_progress = window;
    }
    PostalImportJob::Result result;
    // The button stays off for the run; the WaitCursor lives only for the block around the job.
    m_start->setEnabled(false);
    {
        WaitCursor wait;
        result = PostalImportJob::run(m_context.stores, path, m_progress);
    }
    m_start->setEnabled(true);
    m_summary->setPlainText(result.summary);
    // A successful import reports its first summary line, a failed one its first two lines as a
    // warning: a summary of "A\nB\nC" gives "A" on success and "A\nB" on failure.
    const QStringList lines = result.summary.split(QLatin1Char('\n'));
    m_context.prompter.message(result.imported ? lines.first()
                                               : lines.mid(0, 2).join(QLatin1Char('\n')),
                               kTitle, result.imported ? MsgIcon::Information : MsgIcon::Warning);
    return result.imported;
}
