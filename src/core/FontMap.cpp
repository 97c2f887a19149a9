/*
 * Maps a font family named by a document to one the platform has: on Windows the name is used as
 * given, elsewhere every name falls into one of three Nanum families (fixed-width, serif or
 * plain).
 */
#include "FontMap.h"

namespace {
bool oneOf(const QString &name, std::initializer_list<const char *> names)
{
    for (const char *n : names) {
        if (name.compare(QString::fromUtf8(n), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}
} // namespace

bool FontMap::isFixedWidth(const QString &documentFamily)
{
    return oneOf(documentFamily.trimmed(),
                 {"굴림체", "돋움체", "바탕체", "궁서체", "GulimChe", "DotumChe", "BatangChe",
                  "NanumGothicCoding"});
}

QString FontMap::family(const QString &documentFamily)
{
    const QString name = documentFamily.trimmed();
#ifdef Q_OS_WIN
    return name.isEmpty() ? QStringLiteral("굴림") : name;
#else
    if (isFixedWidth(name))
        return QStringLiteral("NanumGothicCoding");
    if (oneOf(name, {"바탕", "궁서", "Batang", "Gungsuh", "NanumMyeongjo"}))
        return QStringLiteral("NanumMyeongjo");
    // Every other name, an empty one included, becomes NanumGothic.
    return QStringLiteral("NanumGothic");
#endif
}

QFont FontMap::font(const QString &documentFamily, double pointSize, bool bold)
{
    QFont f(family(documentFamily));
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    // The style hint lets font matching prefer a monospaced face when the chosen family is
    // missing.
    if (isFixedWidth(documentFamily))
        f.setStyleHint(QFont::TypeWriter);
    return f;
}
