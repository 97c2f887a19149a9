#include "PostalText.h"

#include <QUtf8StringView>

#include <algorithm>

namespace {
// Enough lines to tell the encodings apart: code page 949 is hardly ever valid UTF-8.
constexpr qsizetype kSample = 64 * 1024;
const QByteArray kBom("\xEF\xBB\xBF");
} // namespace

PostalText::PostalText(LineSink sink)
    : m_sink(std::move(sink))
{ }

QString PostalText::encodingName() const
{
    return m_cp949 ? QStringLiteral("CP949") : QStringLiteral("UTF-8");
}

void PostalText::decide()
{
    if (m_pending.startsWith(kBom)) {
        m_cp949 = false;
    } else {
        // Lines of Korean in code page 949 are hardly ever valid UTF-8, while a UTF-8 file
        // may have a damaged line or two: the lines with letters beyond ASCII decide.
        QByteArray sample = m_pending.left(kSample);
        if (m_pending.size() > kSample)
            sample.truncate(qMax<qsizetype>(0, sample.lastIndexOf('\n')));
        int utf8 = 0;
        int other = 0;
        for (const QByteArray &line : sample.split('\n')) {
            if (QUtf8StringView(line).isValidUtf8())
                utf8 += std::any_of(line.begin(), line.end(), [](char c) { return c & 0x80; });
            else
                ++other;
        }
        m_cp949 = other > utf8;
    }
    newDecoder();
}

void PostalText::newDecoder()
{
    if (m_cp949)
        m_decoder.emplace("CP949");
    else
        m_decoder.emplace(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
}

std::optional<QString> PostalText::decode(QByteArray line)
{
    if (line.endsWith('\r'))
        line.chop(1);
    if (m_line == 1 && line.startsWith(kBom))
        line.remove(0, kBom.size());
    m_decoder->resetState();
    const QString text = m_decoder->decode(line);
    if (m_decoder->hasError() || text.contains(QChar::ReplacementCharacter)) {
        // The code page's converter keeps its error past resetState(): the next line gets a
        // new one.
        newDecoder();
        return std::nullopt;
    }
    return text;
}

bool PostalText::emitLines(bool atEnd)
{
    if (!m_decoder)
        decide();
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = m_pending.indexOf('\n', start);
        if (end < 0)
            break;
        ++m_line;
        if (!m_sink(m_line, decode(m_pending.mid(start, end - start)))) {
            m_pending.remove(0, end + 1);
            return false;
        }
        start = end + 1;
    }
    m_pending.remove(0, start);
    if (atEnd && !m_pending.isEmpty()) {
        ++m_line;
        const QByteArray last = std::exchange(m_pending, QByteArray());
        return m_sink(m_line, decode(last));
    }
    return true;
}

bool PostalText::feed(const char *data, qsizetype size)
{
    if (m_notText)
        return false;
    if (memchr(data, '\0', size_t(size))) {
        m_notText = true;
        return false;
    }
    m_pending.append(data, size);
    // The encoding is decided on a whole sample, not on the first piece.
    if (!m_decoder && m_pending.size() < kSample)
        return true;
    return emitLines(false);
}

bool PostalText::finish()
{
    if (m_notText)
        return false;
    if (!m_decoder && m_pending.isEmpty())
        return true;
    return emitLines(true);
}
