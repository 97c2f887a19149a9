#include "Cp949.h"

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <iconv.h>
#endif

namespace Cp949 {

#ifdef Q_OS_WIN

std::optional<QByteArray> encode(const QString &text)
{
    if (text.isEmpty())
        return QByteArray();
    const auto *wide = reinterpret_cast<const wchar_t *>(text.utf16());
    const int length = int(text.size());
    const int size = WideCharToMultiByte(949, 0, wide, length, nullptr, 0, "?", nullptr);
    QByteArray out(size, Qt::Uninitialized);
    WideCharToMultiByte(949, 0, wide, length, out.data(), size, "?", nullptr);
    return out;
}

#else

// glibc's iconv knows code page 949 as "CP949" (the whole Unified Hangul Code). Qt's own
// converter is no help here: under the name "CP949" it only knows the KS X 1001 syllables.
std::optional<QByteArray> encode(const QString &text)
{
    QByteArray in = text.toUtf8();
    QByteArray out;
    if (in.isEmpty())
        return out;
    iconv_t cd = iconv_open("CP949", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    out.resize(in.size() * 2 + 16);
    char *inPtr = in.data();
    size_t inLeft = size_t(in.size());
    char *outPtr = out.data();
    size_t outLeft = size_t(out.size());
    while (inLeft > 0) {
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != size_t(-1))
            break;
        if (errno == EILSEQ || errno == EINVAL) {
            // A character without a code: "?" in its place, on to the next character.
            if (outLeft == 0)
                break;
            *outPtr++ = '?';
            --outLeft;
            size_t skip = 1;
            while (skip < inLeft && (static_cast<unsigned char>(inPtr[skip]) & 0xC0) == 0x80)
                ++skip;
            inPtr += skip;
            inLeft -= skip;
            continue;
        }
        break; // E2BIG cannot happen: two bytes out for at least two bytes in, plus room
    }
    iconv_close(cd);
    out.truncate(outPtr - out.data());
    return out;
}

#endif

} // namespace Cp949
