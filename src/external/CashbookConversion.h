#pragma once

#include <QString>
#include <QVariant>

class Prompter;

// The one-time move of the old cashbook's data (InOutCash) into the file the new cashbook
// program brings (dbRivodoro), run before the new cashbook starts for the first time. The
// copy is one transaction on the new file, and the old file is renamed to OLDdbRivodoro
// only with it: a failure leaves both files as they were, and the next start tries again.
class CashbookConversion
{
public:
    explicit CashbookConversion(Prompter &prompter);

    // The cashbook files, in the store format of this program.
    static QString oldDataName() { return QStringLiteral("InOutCash.db"); }
    static QString newDataName() { return QStringLiteral("dbRivodoro.db"); }
    static QString convertedName() { return QStringLiteral("OLDdbRivodoro.db"); }

    // The old entry kind that marks income, compared with the stored kind trimmed.
    static bool isIncome(const QString &kind);
    // "yyyy.mm.dd" as the new cashbook stores dates: "yyyy-mm-dd".
    static QString newDate(const QString &oldDate);

    // The folder an empty folder argument stands for is <program folder>/Dbs.
    QString programFolder() const { return m_programFolder; }
    void setProgramFolder(const QString &folder) { m_programFolder = folder; }

    // False when the cashbook must not start (the user has been told why).
    bool ConvRivoDoro(const QString &folder, const QString &oldFileName);

private:
    bool fail(int number, const QString &description);

    Prompter &m_prompter;
    QString m_programFolder;
};
