/*
 * Loads postcode files from the command line. It makes any missing stores, opens the postal store
 * and runs PostalImport with a progress reporter that writes plain lines to out. The summary goes
 * to out on success or err on failure; the answer is 0 or 1.
 */
#include "PostalImportCommand.h"

#include "PostalImport.h"
#include "Progress.h"
#include "Stores.h"

#include <QElapsedTimer>
#include <QTextStream>

namespace {
// A line every tenth of the way: a terminal or a log keeps every line.
class LineProgress : public Progress
{
public:
    explicit LineProgress(QTextStream &out)
        : m_out(out)
    { }

    void SetFormMode(const QString &title, int maximum) override
    {
        // The maximum is at least 1, so ProgInc never divides by zero even for an empty import.
        m_maximum = qMax(1, maximum);
        m_value = 0;
        m_shown = 0;
        m_clock.start();
        m_out << title << QStringLiteral(" …") << Qt::endl;
    }
    void ProgInc() override
    {
        ++m_value;
        // With a maximum of 250, the 75th step gives tenth 3 and prints "30% (n초)". m_shown only
        // rises, so each tenth is printed once.
        const int tenth = m_value * 10 / m_maximum;
        if (tenth > m_shown) {
            m_shown = tenth;
            m_out << QStringLiteral("%1% (%2초)").arg(tenth * 10).arg(m_clock.elapsed() / 1000)
                  << Qt::endl;
        }
    }
    void Finish() override { }

private:
    QTextStream &m_out;
    QElapsedTimer m_clock;
    int m_maximum = 1;
    int m_value = 0;
    int m_shown = 0;
};
} // namespace

int PostalImportCommand::run(const QString &path, const std::optional<ServerSettings> &server,
                             const DataPaths &paths, Prompter &prompter, QTextStream &out,
                             QTextStream &err)
{
    Stores stores(paths, server);
    QString error;
    if (!stores.createMissing(&error)) {
        err << error << Qt::endl;
        return 1;
    }
    if (!stores.openPostal(prompter)) {
        err << QStringLiteral("우편번호 자료를 열 수 없습니다.") << Qt::endl;
        return 1;
    }
    LineProgress progress(out);
    PostalImport import(stores.postal());
    import.setProgress(&progress);
    const bool imported = import.run(path);
    (imported ? out : err) << import.summary() << Qt::endl;
    return imported ? 0 : 1;
}
