/*
 * Builds the modal backup question: a read-only text box showing messageText and a row of four
 * buttons whose index becomes the dialog's answer. Each button's click stores its index through
 * choose and accepts the dialog; closing any other way leaves m_choice at 3, the index of 취소.
 * Without a server folder the server button is disabled and its tooltip says where to set one; the
 * disk button is the default and holds the focus, so Enter picks it.
 */
#include "FrmMsgBackUp.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

FrmMsgBackUp::FrmMsgBackUp(bool serverFolderSet, QWidget *parent)
    : QDialog(parent)
    , m_text(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("frmMsgBackUp"));
    setWindowTitle(QStringLiteral("데이터 백업"));
    setModal(true);

    m_text->setObjectName(QStringLiteral("Text1"));
    m_text->setReadOnly(true);
    m_text->setFocusPolicy(Qt::NoFocus);
    // messageText joins its lines with CR LF; they are turned into LF before reaching the text
    // box.
    m_text->setPlainText(messageText().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    m_text->setFixedSize(430, 170);
    // With both scroll bars off, only the text that fits the fixed 430 by 170 box can be seen.
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto *buttons = new QHBoxLayout;
    const QStringList captions = {QStringLiteral("서버백업"), QStringLiteral("하드백업"),
                                  QStringLiteral("종료"), QStringLiteral("취소")};
    for (int i = 0; i < captions.size(); ++i) {
        auto *button = new QPushButton(captions.at(i), this);
        button->setObjectName(QStringLiteral("btnResult_%1").arg(i));
        button->setMinimumHeight(32);
        // i is captured by value, so each button reports its own position in captions: 0 server, 1
        // disk, 2 종료, 3 취소.
        connect(button, &QPushButton::clicked, this, [this, i] { choose(i); });
        buttons->addWidget(button);
        m_buttons << button;
    }

    QPushButton *server = m_buttons.at(0);
    server->setEnabled(serverFolderSet);
    if (!serverFolderSet)
        server->setToolTip(QStringLiteral("서버 백업 폴더가 정해지지 않았습니다. 데이터압축에서 "
                                          "정하세요."));
    QPushButton *disk = m_buttons.at(1);
    disk->setDefault(true);
    disk->setFocus(Qt::OtherFocusReason);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addLayout(buttons);
    // The layout fixes the dialog's size to its contents, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString FrmMsgBackUp::messageText()
{
    const QString indent(4, QLatin1Char(' '));
    const QStringList lines = {
            QString(),
            QString(),
            indent + QStringLiteral("                         [데이터 백업]"),
            QString(),
            indent + QStringLiteral("※프로그램의 안전한 사용을 위하여 현재까지 작업한"),
            indent + QStringLiteral("데이터를 보관하세요."),
            QString(),
            indent + QStringLiteral("데이터 문제 발생시 보관한 파일로 복구가 가능합니다."),
    };
    return lines.join(QStringLiteral("\r\n"));
}

QPushButton *FrmMsgBackUp::button(int index) const
{
    // QList::value gives nullptr for an index outside 0 to 3.
    return m_buttons.value(index);
}

void FrmMsgBackUp::choose(int index)
{
    m_choice = index;
    accept();
}
