#pragma once

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

#include <functional>
#include <optional>

// Splits the bytes of a postcode file into lines of text. The files come in UTF-8 (with or
// without a byte-order mark) or in code page 949; the file's beginning decides which, and
// every line is decoded on its own, so that one damaged line is refused alone.
class PostalText
{
public:
    // A line (from 1) and its text; nullopt when its bytes are not text of the file's
    // encoding. Returns false to stop.
    using LineSink = std::function<bool(qint64 number, const std::optional<QString> &text)>;

    explicit PostalText(LineSink sink);

    // False when the sink stopped or the bytes are no text file (a NUL byte).
    bool feed(const char *data, qsizetype size);
    // The last line without a line end.
    bool finish();

    bool notText() const { return m_notText; }
    qint64 lines() const { return m_line; }
    QString encodingName() const;

private:
    void decide();
    void newDecoder();
    bool emitLines(bool atEnd);
    std::optional<QString> decode(QByteArray line);

    LineSink m_sink;
    QByteArray m_pending;
    std::optional<QStringDecoder> m_decoder;
    bool m_cp949 = false;
    bool m_notText = false;
    qint64 m_line = 0;
};
