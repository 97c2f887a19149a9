#pragma once

#include <QString>
#include <QStringList>

// Finds the template a screen names ("고객미수현황"), or a template file named by a path as
// the shop's old program did ("C:\voz\RPT\고객미수현황.RPT"): then only the name counts, not
// the folder or the extension. The letter case never counts. A shop may override a shipped
// template with a file of the same name in its own report folder (<root>/RPT).
class TemplateLocator
{
public:
    static constexpr const char *kExtension = "json";

    // overrideDir is the shop's report folder; shipped folders are searched after it.
    explicit TemplateLocator(const QString &overrideDir);

    // "고객미수현황" for "C:\voz\RPT\고객미수현황.RPT".
    static QString templateName(const QString &callerPath);
    // The template's file, or "" when there is none.
    QString find(const QString &callerPath) const;
    QString findName(const QString &name) const;
    QStringList searchDirs() const;

    // Folders holding the templates that come with the program: "reports/templates" beside
    // the executable, then the source tree the program was built from.
    static QStringList shippedDirs();

private:
    QString m_overrideDir;
};
