/*
 * Maps the columns of an imported customer file to customer fields. A target is an index into
 * kNames and is turned into a CustomerRecord field by field(); Ignore and Unknown mark columns
 * that are skipped or names that were not understood. guess() matches a header, reduced by
 * plain(), against the alias table. recall() and remember() keep the user's choices in settings.
 * Files without a header row use a comma list of target names under Columns; files with one use
 * tab-separated key=name pairs under Headers, keyed by each header's plain form.
 */
#include "ImportMapping.h"

#include "CustomerRecord.h"
#include "Settings.h"

#include <QHash>

namespace {

// The target names in target order; kAliases and field() must list their entries in this same
// order.
const char *const kNames[ImportMapping::TargetCount]
        = {"고객명",   "차량번호", "차종",     "차량색상", "휴대폰",
           "자택전화", "직장전화", "소속회사", "보험회사", "보험만기",
           "검사만기", "등록일자", "우편번호", "주소",     "기타사항"};

// Header words that name a field, written without spaces and in lower case.
const char *const kAliases[ImportMapping::TargetCount]
        = {"고객명 고객 고객이름 이름 성명 차주 차주명 소유자 name customer customername owner "
           "fullname",
           "차량번호 차번호 차번 번호판 자동차번호 차량등록번호 plate plateno platenumber vehicle "
           "vehicleno vehiclenumber carno carnumber registrationnumber regno",
           "차종 차량명 차명 모델 차량모델 차량종류 model carmodel vehiclemodel car make",
           "차량색상 색상 색깔 컬러 color colour",
           "휴대폰 휴대전화 핸드폰 휴대폰번호 핸드폰번호 휴대전화번호 연락처 전화 전화번호 hp "
           "mobile mobilephone cell cellphone phone tel telephone",
           "자택전화 집전화 자택 자택전화번호 집전화번호 home homephone hometel",
           "직장전화 회사전화 사무실 사무실전화 직장 직장전화번호 work workphone office "
           "officephone officetel",
           "소속회사 회사 회사명 소속 거래처 company companyname employer fleet",
           "보험회사 보험사 보험 insurer insurance insurancecompany",
           "보험만기 보험만기일 보험만료 보험만료일 insuranceexpiry insuranceexpires "
           "insuranceexpiration insurancedue",
           "검사만기 검사만기일 검사만료 검사만료일 정기검사 검사일 inspection inspectionexpiry "
           "inspectiondue inspectiondate",
           "등록일자 등록일 가입일 최초등록일 registered registrationdate since created "
           "datejoined",
           "우편번호 우편 zip zipcode postcode postalcode",
           "주소 집주소 자택주소 address addr",
           "기타사항 기타 비고 메모 참고 참고사항 note notes remark remarks memo comment comments"};

// Example: "Plate No." becomes "plateno" and "휴대폰 번호" becomes "휴대폰번호", and both are found in
// kAliases. Tabs count as spaces, so a plain key never holds the tab that separates stored pairs.
QString plain(const QString &header)
{
    QString out;
    for (const QChar c : header.toLower()) {
        if (!c.isSpace() && !QStringLiteral("_-./()[]:*").contains(c))
            out += c;
    }
    return out;
}

const QHash<QString, int> &aliases()
{
    // Built once, on first use. A word listed under two targets would keep the later target, since
    // insert replaces the earlier entry.
    static const QHash<QString, int> table = [] {
        QHash<QString, int> t;
        for (int target = 0; target < ImportMapping::TargetCount; ++target) {
            const QStringList words = QString::fromUtf8(kAliases[target]).split(QLatin1Char(' '));
            for (const QString &w : words)
                t.insert(w, target);
        }
        return t;
    }();
    return table;
}

const QString kApplication = QStringLiteral("Torvik");
const QString kSection = QStringLiteral("CustomerImport");

} // namespace

QString ImportMapping::targetName(int target)
{
    // Any index outside 0..TargetCount-1 gives ignoredName().
    if (target >= 0 && target < TargetCount)
        return QString::fromUtf8(kNames[target]);
    return ignoredName();
}

int ImportMapping::targetByName(const QString &name)
{
    const QString n = name.trimmed();
    // Empty, "-" and ignoredName() all read as Ignore; format() writes "-", so its output parses
    // back.
    if (n.isEmpty() || n == QLatin1String("-") || n == ignoredName())
        return Ignore;
    for (int target = 0; target < TargetCount; ++target) {
        if (n == QString::fromUtf8(kNames[target]))
            return target;
    }
    // Names must match kNames exactly after trimming; aliases are not accepted here.
    return Unknown;
}

int ImportMapping::field(int target)
{
    static const int fields[TargetCount] = {CustomerRecord::Name,
                                            CustomerRecord::VehicleNumber,
                                            CustomerRecord::Model,
                                            CustomerRecord::Colour,
                                            CustomerRecord::Mobile,
                                            CustomerRecord::HomePhone,
                                            CustomerRecord::WorkPhone,
                                            CustomerRecord::Company,
                                            CustomerRecord::Insurer,
                                            CustomerRecord::InsuranceExpiry,
                                            CustomerRecord::InspectionExpiry,
                                            CustomerRecord::Registered,
                                            CustomerRecord::PostalCode,
                                            CustomerRecord::Address,
                                            CustomerRecord::Remarks};
    // -1 for anything outside the targets.
    return target >= 0 && target < TargetCount ? fields[target] : -1;
}

int ImportMapping::guess(const QString &header)
{
    // An unrecognised header falls back to Ignore, never to Unknown.
    return aliases().value(plain(header), Ignore);
}

QList<int> ImportMapping::guessAll(const QStringList &headers)
{
    QList<int> targets;
    for (const QString &h : headers) {
        const int t = guess(h);
        // Only the first header that guesses a target keeps it. Example: headers 휴대폰 and 전화 both
        // guess the mobile target, so the second becomes Ignore.
        targets << (t != Ignore && targets.contains(t) ? int(Ignore) : t);
    }
    return targets;
}

bool ImportMapping::looksLikeHeader(const QStringList &cells)
{
    for (const QString &c : cells) {
        // One recognised cell is enough to treat the row as a header.
        if (guess(c) != Ignore)
            return true;
    }
    return false;
}

void ImportMapping::remember(Settings &settings, const QStringList &headers,
                             const QList<int> &targets, bool hasHeader)
{
    // The positional list is saved in every case; the header pairs are saved only when the file
    // had a header row.
    settings.setValue(kApplication, kSection, QStringLiteral("Columns"), format(targets));
    if (!hasHeader)
        return;
    // Headers seen before keep what the user chose for them, across files.
    QStringList pairs = settings.value(kApplication, kSection, QStringLiteral("Headers"))
                                .split(QLatin1Char('\t'), Qt::SkipEmptyParts);
    for (int i = 0; i < headers.size() && i < targets.size(); ++i) {
        const QString key = plain(headers[i]);
        if (key.isEmpty())
            continue;
        const QString prefix = key + QLatin1Char('=');
        // Any earlier pair for the same key is dropped before the new one is appended, so each key
        // appears once, holding its latest choice.
        pairs.erase(std::remove_if(pairs.begin(), pairs.end(),
                                   [&prefix](const QString &p) { return p.startsWith(prefix); }),
                    pairs.end());
        pairs << prefix + targetName(targets[i]);
    }
    settings.setValue(kApplication, kSection, QStringLiteral("Headers"),
                      pairs.join(QLatin1Char('\t')));
}

QList<int> ImportMapping::recall(const Settings &settings, const QStringList &firstRow, int columns,
                                 bool hasHeader)
{
    QList<int> targets;
    if (!hasHeader) {
        QString error;
        targets = parse(settings.value(kApplication, kSection, QStringLiteral("Columns")), &error);
        // A stored list with any unknown name is discarded whole, which leaves every column Ignore
        // after padding.
        if (!error.isEmpty())
            targets.clear();
    } else {
        QHash<QString, int> known;
        const QStringList pairs = settings.value(kApplication, kSection, QStringLiteral("Headers"))
                                          .split(QLatin1Char('\t'), Qt::SkipEmptyParts);
        for (const QString &p : pairs) {
            // lastIndexOf keeps a key that holds '=' intact. eq > 0 skips a pair with no '=' or
            // with an empty key, and pairs naming no target are dropped.
            const qsizetype eq = p.lastIndexOf(QLatin1Char('='));
            const int t = eq > 0 ? targetByName(p.mid(eq + 1)) : Unknown;
            if (t != Unknown)
                known.insert(p.left(eq), t);
        }
        const QList<int> guessed = guessAll(firstRow);
        for (int i = 0; i < firstRow.size(); ++i)
            targets << known.value(plain(firstRow[i]), guessed[i]);
    }
    // Fitted to the file's width. Example: with columns 5, three stored targets get two Ignore
    // appended, and seven are cut to the first five.
    while (targets.size() < columns)
        targets << Ignore;
    return targets.mid(0, columns);
}

QList<int> ImportMapping::parse(const QString &list, QString *error)
{
    QList<int> targets;
    // A blank list is no error: the targets are empty and error is left untouched.
    if (list.trimmed().isEmpty())
        return targets;
    for (const QString &name : list.split(QLatin1Char(','))) {
        const int t = targetByName(name);
        if (t == Unknown) {
            QStringList names;
            for (int i = 0; i < TargetCount; ++i)
                names << targetName(i);
            *error = QStringLiteral("모르는 항목 이름입니다: \"%1\" (쓸 수 있는 이름: %2, "
                                    "가져오지 않을 열은 -)")
                             .arg(name.trimmed(), names.join(QStringLiteral(", ")));
            // The first unknown name ends parsing, returning an empty list and a message that
            // names every valid target.
            return {};
        }
        targets << t;
    }
    return targets;
}

QString ImportMapping::format(const QList<int> &targets)
{
    QStringList names;
    for (int t : targets)
        names << (t == Ignore ? QStringLiteral("-") : targetName(t));
    return names.join(QLatin1Char(','));
}
