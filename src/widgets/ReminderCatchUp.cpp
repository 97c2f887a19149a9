/*
 * Opens the base and maintenance stores, reads the active service rules, and rebuilds the due
 * summary under a progress window only when it does not already follow them.
 */
#include "ReminderCatchUp.h"

#include "AppContext.h"
#include "FrmProgress.h"
#include "Prompter.h"
#include "ServiceDueSummary.h"
#include "ServiceRuleStore.h"
#include "Stores.h"

void CatchUpReminders(AppContext &context, QWidget *parent, const QString &title)
{
    Stores &stores = context.stores;
    if (!stores.openBase(context.prompter) || !stores.openMaintenance(context.prompter))
        return;
    const auto rules = ServiceRuleStore(stores.base()).active();
    ServiceDueSummary summary(stores.maintenance());
    // An unknown answer from follows counts as up to date and returns quietly.
    if (!rules || summary.follows(*rules).value_or(true))
        return;
    FrmProgress progress(parent);
    if (!summary.follow(*rules, &progress))
        ShowMsg(context.prompter, summary.lastError(), title);
}
