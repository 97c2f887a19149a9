/*
 * Each override appends an Opened record naming its window and the query's text before it calls
 * the matching answer function, so a window is recorded even when no answer is set. Unset answers
 * give nullopt, an empty path, false or, for the backup question, 3. Records pile up across calls
 * until clear(), and tests read them through opened() or openedKinds().
 */
#include "ScriptedDialogs.h"

std::optional<QString> ScriptedDialogs::pickCode(const CodeQuery &query, QWidget *)
{
    // Code queries fill the category field with the code category and record no caller.
    m_opened << Opened {QStringLiteral("code"), query.prefix, query.category, {}, 0};
    return onCode ? onCode(query) : std::nullopt;
}

std::optional<PartRecord> ScriptedDialogs::pickPart(const PartQuery &query, QWidget *)
{
    m_opened << Opened {QStringLiteral("part"), query.prefix, QString(), {}, 0};
    return onPart ? onPart(query) : std::nullopt;
}

std::optional<qint64> ScriptedDialogs::pickCustomer(const CustomerQuery &query, QWidget *)
{
    // The search kind is kept as its label text, so tests compare strings rather than enum values.
    m_opened << Opened {QStringLiteral("customer"), query.text, SearchKinds::label(query.kind),
                        query.caller, 0};
    return onCustomer ? onCustomer(query) : std::nullopt;
}

std::optional<QString> ScriptedDialogs::pickCustomerValue(const CustomerQuery &query, QWidget *)
{
    m_opened << Opened {QStringLiteral("customerValue"), query.text, SearchKinds::label(query.kind),
                        query.caller, 0};
    return onCustomerValue ? onCustomerValue(query) : std::nullopt;
}

std::optional<AddressChoice> ScriptedDialogs::pickAddress(const AddressQuery &query, QWidget *)
{
    m_opened << Opened {QStringLiteral("address"), query.text, QString(), query.caller, 0};
    return onAddress ? onAddress(query) : std::nullopt;
}

std::optional<QString> ScriptedDialogs::enterCode(const QString &caption, const QString &text,
                                                  QWidget *)
{
    // Only the caption is recorded; the prefilled text reaches the answer function alone.
    m_opened << Opened {QStringLiteral("codeEntry"), caption, QString(), {}, 0};
    return onCodeEntry ? onCodeEntry(caption, text) : std::nullopt;
}

std::optional<QStringList> ScriptedDialogs::editPart(const QString &caption,
                                                     const QStringList &values, QWidget *)
{
    m_opened << Opened {QStringLiteral("partEdit"), caption, QString(), {}, 0};
    return onPartEdit ? onPartEdit(caption, values) : std::nullopt;
}

std::optional<PaymentEntry> ScriptedDialogs::askPayment(const QString &suggestion, QWidget *)
{
    m_opened << Opened {QStringLiteral("payment"), suggestion, QString(), {}, 0};
    return onPayment ? onPayment(suggestion) : std::nullopt;
}

QString ScriptedDialogs::chooseFileToRead(const QString &title, const QString &filter, QWidget *)
{
    m_opened << Opened {QStringLiteral("file"), title, filter, {}, 0};
    // File and folder windows share onFile, told apart by its bool: false here, true in
    // chooseFolder. The filter goes into the category field.
    return onFile ? onFile(title, false) : QString();
}

QString ScriptedDialogs::chooseFolder(const QString &title, QWidget *)
{
    m_opened << Opened {QStringLiteral("folder"), title, QString(), {}, 0};
    return onFile ? onFile(title, true) : QString();
}

void ScriptedDialogs::editMemo(qint64 customer, QWidget *)
{
    // The customer key has its own field, and both text fields stay empty.
    m_opened << Opened {QStringLiteral("memo"), QString(), QString(), {}, customer};
    if (onMemo)
        onMemo(customer);
}

std::optional<qint64> ScriptedDialogs::pickEstimate(const QString &search, QWidget *)
{
    m_opened << Opened {QStringLiteral("estimate"), search, QString(), {}, 0};
    return onEstimate ? onEstimate(search) : std::nullopt;
}

std::optional<BankbookRange> ScriptedDialogs::askBankbookRange(const BankbookQuery &query,
                                                               QWidget *)
{
    m_opened << Opened {QStringLiteral("bankbook"), query.today, QString(), {}, 0};
    return onBankbookRange ? onBankbookRange(query) : std::nullopt;
}

bool ScriptedDialogs::editMargins(Settings::DocumentKind kind, QWidget *)
{
    // The category holds the section name of the document kind, so a test can see which margins
    // were asked for.
    m_opened << Opened {
            QStringLiteral("margins"), QString(), Settings::documentKindSection(kind), {}, 0};
    return onMargins ? onMargins(kind) : false;
}

bool ScriptedDialogs::login(QWidget *)
{
    m_opened << Opened {QStringLiteral("login"), QString(), QString(), {}, 0};
    return onLogin ? onLogin() : false;
}

void ScriptedDialogs::showStartNotice(QWidget *)
{
    m_opened << Opened {QStringLiteral("notice"), QString(), QString(), {}, 0};
    if (onNotice)
        onNotice();
}

void ScriptedDialogs::enterShopInformation(QWidget *)
{
    m_opened << Opened {QStringLiteral("shopInformation"), QString(), QString(), {}, 0};
    if (onShopInformation)
        onShopInformation();
}

int ScriptedDialogs::chooseBackup(QWidget *)
{
    m_opened << Opened {QStringLiteral("backup"), QString(), QString(), {}, 0};
    // Closing the backup question answers Cancel.
    return onBackupChoice ? onBackupChoice() : 3;
}

// Only the window names, in opening order, for comparing the sequence of windows a screen opened.
QStringList ScriptedDialogs::openedKinds() const
{
    QStringList out;
    for (const Opened &o : m_opened)
        out << o.which;
    return out;
}

bool ScriptedDialogs::chooseDataPlace(std::optional<ServerSettings> *server, QWidget *)
{
    m_opened << Opened {QStringLiteral("dataPlace"), QString(), QString(), {}, 0};
    // The current place is passed to the answer function. Only a chosen place overwrites *server,
    // and an inner nullopt then means this PC's files. A window closed without a choice leaves
    // *server untouched and returns false.
    const auto chosen = onDataPlace ? onDataPlace(*server) : std::nullopt;
    if (!chosen)
        return false;
    *server = *chosen;
    return true;
}
