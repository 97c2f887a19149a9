/*
 * Builds the common message forms on top of any Prompter. Plain messages and Yes/No questions beep
 * first and fall back to the application title when no title is given. The PDF notice shows the
 * saved path with native separators. Error reports use one fixed English sentence.
 */
#include "Prompter.h"

#include <QDir>

void ShowMsg(Prompter &prompter, const QString &text, const QString &title)
{
    prompter.beep();
    prompter.message(text, title.isEmpty() ? prompter.applicationTitle() : title, MsgIcon::None);
}

void TellPdfSaved(Prompter &prompter, const QString &path, const QString &note)
{
    prompter.message(QStringLiteral("PDF 화일로 저장했습니다.\n\n") + QDir::toNativeSeparators(path)
                             + note,
                     QStringLiteral("PDF 저장"), MsgIcon::Information);
}

bool AskYesNo(Prompter &prompter, const QString &text, const QString &title, bool defaultYes)
{
    prompter.beep();
    return prompter.question(text, title.isEmpty() ? prompter.applicationTitle() : title,
                             defaultYes);
}

void ShowError(Prompter &prompter, int number, const QString &description, const QString &procedure,
               const QString &module, bool inForm)
{
    // inForm picks " of Form " or " of Module " to go before the module name.
    const QString where = inForm ? QStringLiteral(" of Form ") : QStringLiteral(" of Module ");
    prompter.message(QStringLiteral("Error %1 (%2) in procedure %3%4%5")
                             .arg(number)
                             .arg(description, procedure, where, module),
                     prompter.applicationTitle(), MsgIcon::None);
}
