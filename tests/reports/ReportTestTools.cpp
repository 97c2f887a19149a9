/*
 * Shared setup and inspection helpers for the report tests. They install report template JSON into
 * the shop's report folder, insert rows into the shop's two databases, collect a PageModel's
 * texts, and read back generated PDFs with the poppler tools pdftotext and pdfinfo. Setup helpers
 * stop the whole test run with qFatal instead of returning an error, so a test never runs on
 * half-built data.
 */
#include "ReportTestTools.h"

#include "PageModel.h"
#include "TestShop.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace ReportTestTools {

void installFixture(TestShop &shop, const QString &name)
{
    const QString dir = shop.session().paths.reportDir;
    QDir().mkpath(dir);
    const QString target = dir + QLatin1Char('/') + name + QStringLiteral(".json");
    // QFile::copy does not overwrite, so an earlier copy must go first.
    QFile::remove(target);
    // TORVIK_REPORT_FIXTURES is a string literal macro giving the folder of the fixture files.
    if (!QFile::copy(QStringLiteral(TORVIK_REPORT_FIXTURES) + QLatin1Char('/') + name
                             + QStringLiteral(".json"),
                     target)) {
        qFatal("installFixture: cannot copy %s", qPrintable(name));
    }
}

void writeTemplate(TestShop &shop, const QString &name, const QByteArray &json)
{
    const QString dir = shop.session().paths.reportDir;
    QDir().mkpath(dir);
    QFile f(dir + QLatin1Char('/') + name + QStringLiteral(".json"));
    // Truncate makes a shorter template replace a longer one completely.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("writeTemplate: cannot write %s", qPrintable(name));
    f.write(json);
}

// The purchase price is half the sale price, using integer division: 15001 gives 7500. The new
// 부품코드 is returned, and 0 is taken as a failed insert.
qint64 addPart(TestShop &shop, const QString &table, const QString &name, qint64 price,
               const QString &spec, const QString &unit)
{
    Database &db = shop.base();
    // A null QString would be bound as Null; the stores keep '' for an empty text.
    const qint64 code
            = db.insert(QStringLiteral("INSERT INTO %1 (부품명, 규격, 단위, 판매단가, 매입단가) "
                                       "VALUES (?, ?, ?, ?, ?)")
                                .arg(table),
                        {name, spec.isNull() ? QStringLiteral("") : spec,
                         unit.isNull() ? QStringLiteral("") : unit, price, price / 2},
                        QStringLiteral("부품코드"));
    if (code == 0)
        qFatal("addPart: %s", qPrintable(db.lastError()));
    return code;
}

// 구분 is "2" when paid is non-zero and "1" otherwise. The quantity is fixed at 1, so amount fills
// the unit price, 금액 and 판매금액 alike.
qint64 addLine(TestShop &shop, qint64 customer, const QString &date, const QString &name,
               qint64 amount, qint64 paid)
{
    Database &db = shop.maintenance();
    const qint64 code = db.insert(
            QStringLiteral("INSERT INTO 정비내역 (정비일자, 구분, 고객코드, 부품명, 수량, "
                           "판매단가, 금액, 판매금액, 입금액) VALUES (?, ?, ?, ?, 1, ?, ?, ?, ?)"),
            {date, paid ? QStringLiteral("2") : QStringLiteral("1"), customer, name, amount, amount,
             amount, paid},
            QStringLiteral("정비코드"));
    if (code == 0)
        qFatal("addLine: %s", qPrintable(db.lastError()));
    return code;
}

void setReceivable(TestShop &shop, qint64 customer, qint64 balance)
{
    // Deleting first leaves one 고객미수금 row per customer, so a second call replaces the balance
    // rather than adding one.
    shop.base().exec(QStringLiteral("DELETE FROM 고객미수금 WHERE 고객코드 = ?"), {customer});
    shop.base().exec(QStringLiteral("INSERT INTO 고객미수금 (고객코드, 미수금) VALUES (?, ?)"),
                     {customer, balance});
}

void addShopRecord(TestShop &shop)
{
    shop.base().exec(QStringLiteral("INSERT INTO 사용자등록 (코드, 사용자명, 대표자명, 전화번호) "
                                    "VALUES (9999, ?, ?, ?)"),
                     {QStringLiteral("한빛 카센터"), QStringLiteral("김한빛"),
                      QStringLiteral("02-2345-6789")});
}

// Texts are concatenated page by page, in page order, into one list.
QStringList allTexts(const PageModel &model)
{
    QStringList out;
    for (int p = 0; p < model.pageCount(); ++p)
        out << model.texts(p);
    return out;
}

bool havePdfToText()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

// All whitespace and control characters are removed, so callers compare text regardless of layout.
// An empty string comes back when pdftotext does not finish within 30 s.
QString pdfText(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    if (!p.waitForFinished(30000))
        return QString();
    QString text = QString::fromUtf8(p.readAllStandardOutput());
    // NanumGothic's blank comes out of pdftotext as U+0001, if at all.
    text.remove(QRegularExpression(QStringLiteral("[\\s\\x{0}-\\x{1f}]")));
    return text;
}

// Returns -1 when pdfinfo does not finish within 30 s or prints no "Pages:" line.
int pdfPages(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {path});
    if (!p.waitForFinished(30000))
        return -1;
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(out);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

} // namespace ReportTestTools
