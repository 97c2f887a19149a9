/*
 * Finds the category's codes beginning with the typed text in the base store and hands them to
 * QuickPick, whose fallbacks open the pick-list on the typed text or on the whole category.
 */
#include "CodeQuickPick.h"

#include "AppContext.h"
#include "CodeStore.h"
#include "LookupDialogs.h"
#include "QuickPick.h"
#include "Stores.h"

std::optional<QString> QuickPickCode(AppContext &context, const QString &category,
                                     const QString &typed, QWidget *owner)
{
    const auto pickList = [&](const QString &prefix) -> std::optional<QString> {
        // Without a lookups family neither fallback can open a list, and both give nullopt.
        if (!context.lookups)
            return std::nullopt;
        return context.lookups->pickCode({category, prefix}, owner);
    };
    // Empty text skips the store query; a failed search counts as no matches.
    const QList<CodeRecord> matches = typed.isEmpty()
            ? QList<CodeRecord>()
            : CodeStore(context.stores.base()).find(category, typed).value_or(QList<CodeRecord>());
    return QuickPick<QString>(
            matches, [](const CodeRecord &code) { return code.name; },
            [&] { return pickList(typed); }, [&] { return pickList(QString()); });
}
