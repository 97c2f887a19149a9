/*
 * Edits the shop's own record in one dialog of ten labelled line edits built from kFields, with
 * 신규, 저장 and 닫기 buttons and a button that erases customers' resident-number back parts. The
 * constructor builds the fields and loads the record through ShopStore. Typing enables 저장, while
 * m_loading keeps the programmatic fills done by load and clearFields from doing so. save writes
 * the values against m_rowCode and m_version, so a record changed elsewhere since loading can come
 * back Stale. F1 walks the fields through eventFilter and, in the postal-code field, runs
 * searchAddress.
 */
#include "FrmShopInfo.h"

#include "AppContext.h"
#include "CustomerStore.h"
#include "FieldKeys.h"
#include "LookupDialogs.h"
#include "PasswordConfirm.h"
#include "PostalStore.h"
#include "Prompter.h"
#include "QuickPick.h"
#include "Session.h"
#include "StaleSave.h"
#include "Stores.h"
#include "WindowPlace.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Indices into kFields and m_fields for the fields the code reaches by name; the other positions
// are used only through the loops.
enum Field { ShopName = 0, PostalCode = 7, Address = 8, RegistrationNumber = 9 };

// Look of one field: the label text, the line edit's maximum length and its fixed width in pixels.
struct FieldLook
{
    const char *label;
    int maxLength;
    int width;
};

// Labels as the shop knows them; lengths as the columns hold them.
const FieldLook kFields[ShopStore::kFieldCount] = {
        {"업   체   명", 50, 260},   {"사업자번호", 50, 160},    {"대 표 자 명", 50, 160},
        {"업         태", 50, 260},  {"업         종", 50, 260}, {"전 화 번 호", 50, 160},
        {"팩 스 번 호", 50, 160},    {"우 편 번 호", 50, 100},   {"주         소", 100, 380},
        {"정비업등록번호", 30, 260},
};

} // namespace

FrmShopInfo::FrmShopInfo(AppContext &context, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
    , m_store(context.stores, context.prompter)
    , m_new(new QPushButton(QStringLiteral("신규(&N)"), this))
    , m_save(new QPushButton(QStringLiteral("저장(&S)"), this))
    , m_close(new QPushButton(QStringLiteral("닫기(&X)"), this))
    , m_eraseResident(new QPushButton(QStringLiteral("주민번호 뒷자리 지우기"), this))
{
    setObjectName(QStringLiteral("frm사용자등록"));
    setWindowTitle(QStringLiteral("사용자 등록"));
    SetScreenPlace(this, ScreenPlace::at(3690, 1410));

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    // Row i holds kFields[i]'s label and edit. The order of the edits in m_fields is the one the
    // Field indices, load and save rely on.
    for (int i = 0; i < ShopStore::kFieldCount; ++i) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("Text1_%1").arg(i));
        edit->setMaxLength(kFields[i].maxLength);
        edit->setFixedWidth(kFields[i].width);
        auto *label = new QLabel(QString::fromUtf8(kFields[i].label), this);
        label->setBuddy(edit);
        grid->addWidget(label, i, 0);
        grid->addWidget(edit, i, 1, Qt::AlignLeft);
        FieldKeys::install(edit);
        // The dialog filters each edit's keys so that F1 reaches eventFilter.
        edit->installEventFilter(this);
        // Only typing enables 저장. load and clearFields set m_loading while they fill the fields,
        // so their textChanged signals leave the button as it is.
        connect(edit, &QLineEdit::textChanged, this, [this] {
            if (!m_loading)
                m_save->setEnabled(true);
        });
        m_fields << edit;
    }

    auto *notice = new QGroupBox(QStringLiteral("주의사항"), this);
    notice->setObjectName(QStringLiteral("Frame1"));
    auto *line1 = new QLabel(QStringLiteral("꼭! 입력하시기 바랍니다."), notice);
    auto *line2 = new QLabel(
            QStringLiteral("업체명과 대표자명을 입력하지 않으면 프로그램이 진행되지 않습니다"),
            notice);
    line1->setObjectName(QStringLiteral("Label11"));
    line2->setObjectName(QStringLiteral("Label12"));
    for (QLabel *line : {line1, line2})
        line->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0);"));
    auto *noticeLayout = new QVBoxLayout(notice);
    noticeLayout->addWidget(line1);
    noticeLayout->addWidget(line2);

    m_new->setObjectName(QStringLiteral("cmd신규"));
    m_save->setObjectName(QStringLiteral("cmd저장"));
    m_close->setObjectName(QStringLiteral("Cmd취소"));
    m_eraseResident->setObjectName(QStringLiteral("cmd주민번호지우기"));
    // With auto-default off on every button, Enter in a field presses none of them.
    m_eraseResident->setAutoDefault(false);
    m_eraseResident->setToolTip(QStringLiteral("저장된 모든 고객의 주민등록번호 뒷자리를 "
                                               "지웁니다 (백업과 비밀번호가 있어야 합니다)"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_eraseResident);
    buttons->addStretch();
    for (QPushButton *button : {m_new, m_save, m_close}) {
        button->setAutoDefault(false);
        button->setMinimumWidth(90);
        buttons->addWidget(button);
    }

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(notice);
    layout->addLayout(buttons);
    // The dialog takes its layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Tab runs through the ten fields in order, then 신규, 저장 and 닫기, and last the erase button,
    // even though that button stands first in its row.
    QWidget *previous = m_fields.first();
    for (QWidget *next : std::initializer_list<QWidget *> {
                 m_fields.at(1), m_fields.at(2), m_fields.at(3), m_fields.at(4), m_fields.at(5),
                 m_fields.at(6), m_fields.at(7), m_fields.at(8), m_fields.at(9), m_new, m_save,
                 m_close, m_eraseResident}) {
        setTabOrder(previous, next);
        previous = next;
    }

    connect(m_new, &QPushButton::clicked, this, &FrmShopInfo::clearFields);
    connect(m_save, &QPushButton::clicked, this, &FrmShopInfo::save);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_eraseResident, &QPushButton::clicked, this, &FrmShopInfo::eraseResidentBackParts);

    // The record is read before the focus goes to the shop name; load leaves 저장 disabled.
    load();
    m_fields.first()->setFocus();
    m_context.session.setHelpLine(
            QStringLiteral("도움말 =  F1 : 다음 항목  우편번호에서 F1 : 주소검색"));
}

void FrmShopInfo::load()
{
    m_loading = true;
    // When the base store cannot be opened, the fields keep what they hold. values.value(i) gives
    // an empty string for any field the stored row lacks.
    if (m_context.stores.openBase(m_context.prompter)) {
        const QStringList values = m_store.load(&m_rowCode, &m_version);
        for (int i = 0; i < ShopStore::kFieldCount; ++i)
            m_fields.at(i)->setText(values.value(i));
    }
    m_loading = false;
    m_save->setEnabled(false);
}

void FrmShopInfo::clearFields()
{
    m_loading = true;
    // Only the screen is emptied: m_rowCode and m_version stay, so a save after 신규 still goes
    // against the loaded record.
    for (QLineEdit *edit : std::as_const(m_fields))
        edit->clear();
    m_loading = false;
    m_save->setEnabled(false);
    m_fields.first()->setFocus();
}

void FrmShopInfo::save()
{
    // Only the shop name is required here; an empty name stops the save before anything is
    // written.
    if (m_fields.at(ShopName)->text().isEmpty()) {
        ShowMsg(m_context.prompter, QStringLiteral("업체명을 입력하여 주십시오."));
        m_fields.at(ShopName)->setFocus();
        return;
    }
    QStringList values;
    for (const QLineEdit *edit : std::as_const(m_fields))
        values << edit->text();
    // A refused save keeps the screen open with what was typed.
    switch (m_store.save(values, m_rowCode, m_version)) {
    case RowVersion::Outcome::Saved:
        break;
    // Stale means the stored record changed since m_version was read. Reloading drops the typing.
    // Declining keeps the typing and only re-reads the row code and version, which are what the
    // next save passes.
    case RowVersion::Outcome::Stale:
        if (StaleSave::askReload(m_context.prompter, QStringLiteral("이 업체 정보를"))) {
            load();
        } else {
            // The typing stays; saving again puts it over the newer record.
            m_store.load(&m_rowCode, &m_version);
        }
        return;
    // Gone and Failed return with the typing still in place and 저장 still enabled, so the user can
    // try again.
    case RowVersion::Outcome::Gone:
    case RowVersion::Outcome::Failed:
        return;
    }
    // After a save, the screen points at the shop's row and at one version past the one it saved
    // against, which is what the next save passes. A record first saved from kNoRow thus gets
    // kRowCode here.
    m_rowCode = ShopStore::kRowCode;
    ++m_version;
    Session &session = m_context.session;
    // The session's shop name follows the saved name, and statusChanged lets the status bar show
    // it.
    session.shopName = values.at(ShopName);
    session.statusChanged();
    m_context.prompter.notice(QStringLiteral("사용자정보가 저장되었습니다...."));
    m_save->setEnabled(false);
}

void FrmShopInfo::searchAddress()
{
    // The postal field's text is searched as a town name, not as a code.
    QLineEdit *postal = m_fields.at(PostalCode);
    QLineEdit *address = m_fields.at(Address);
    const QList<AddressChoice> found = PostalStore(m_context.stores, m_context.prompter)
                                               .search(PostalStore::By::Town, postal->text());
    // No match leaves the fields as they are.
    const auto chosen = QuickPick<AddressChoice>(
            found, [](const AddressChoice &row) { return row; },
            [&]() -> std::optional<AddressChoice> {
                // The third argument opens the address lookup seeded with the typed text when the
                // context has one; without lookups it gives nothing.
                if (!m_context.lookups)
                    return std::nullopt;
                return m_context.lookups->pickAddress(
                        {postal->text(), LookupCaller::ShopInformation}, this);
            },
            [] { return std::nullopt; });
    // Only a chosen address fills the two fields, and it fills postal code and address together.
    if (chosen) {
        postal->setText(chosen->postalCode);
        address->setText(chosen->address);
    }
}

bool FrmShopInfo::eventFilter(QObject *watched, QEvent *event)
{
    // F1 is the screen's move-to-next key; other keys and objects go on to QDialog.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F1) {
        // indexOf gives -1 for anything that is not one of the fields, so every index check below
        // passes over it.
        const int index = m_fields.indexOf(qobject_cast<QLineEdit *>(watched));
        // F1 in the postal-code field searches, then lands in the address field whether or not an
        // address was chosen.
        if (index == PostalCode) {
            searchAddress();
            QLineEdit *address = m_fields.at(Address);
            address->setFocus();
            // After the select-all of the focus change, so that typing continues the text.
            QMetaObject::invokeMethod(
                    address, [address] { address->end(false); }, Qt::QueuedConnection);
            return true;
        }
        // Index 8 (address) and index 9 (registration number) both jump to 신규; only indices 0 to 6
        // reach the step below.
        if (index >= Address) {
            m_new->setFocus();
            return true;
        }
        // Example: F1 in field 2 (대표자명) focuses field 3 (업태).
        if (index >= 0) {
            m_fields.at(index + 1)->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FrmShopInfo::eraseResidentBackParts()
{
    const QString title = QStringLiteral("주민번호 뒷자리 지우기");
    Prompter &prompter = m_context.prompter;
    // What is erased cannot be typed back: a checked copy of it must exist first.
    if (!m_context.verifiedBackupExists || !m_context.verifiedBackupExists()) {
        ShowMsg(prompter,
                QStringLiteral("검사를 마친 백업이 없습니다.\n먼저 자료를 백업한 뒤 "
                               "지우십시오. 지운 뒷자리는 되돌릴 수 없습니다."),
                title);
        return;
    }
    // Second gate: a yes/no question. A no returns before the password is asked.
    if (!AskYesNo(prompter,
                  QStringLiteral("저장된 모든 고객의 주민등록번호 뒷자리를 지웁니다.\n앞자리"
                                 "(생년월일)와 다른 고객 정보는 그대로 둡니다.\n지운 뒷자리는 "
                                 "되돌릴 수 없습니다. 지우시겠습니까?"),
                  title, false)) {
        return;
    }
    // Third gate: the login password through PasswordConfirm. Only after all three gates does the
    // store run.
    if (!PasswordConfirm::confirmed(prompter, m_context.session))
        return;
    CustomerStore customers(m_context.stores);
    // nullopt means the erase failed, and lastError gives the reason. Otherwise the value is the
    // count of customers shown in the notice; for example, 12 gives "고객 12명…".
    const std::optional<int> erased = customers.eraseResidentBackParts();
    if (!erased) {
        ShowMsg(prompter,
                QStringLiteral("주민등록번호 뒷자리를 지우지 못했습니다.\n")
                        + customers.lastError(),
                title);
        return;
    }
    prompter.notice(QStringLiteral("고객 %1명의 주민등록번호 뒷자리를 지웠습니다.").arg(*erased));
}
