#pragma once

#include "LookupDialogs.h"
#include "PartStore.h"

#include "PickWindow.h"

#include <optional>

class QPushButton;
struct AppContext;

// frm정비부품조회: the catalogue items whose name begins with the query's prefix, by name.
// A double click or Enter picks the active item; F2 adds an item and F3 changes one through
// frm부품수정.
class FrmPartPick : public PickWindow
{
    Q_OBJECT
public:
    enum Column { Name = 1, Spec, Unit, Price, Cost, Code };

    FrmPartPick(AppContext &context, const PartQuery &query, QWidget *parent = nullptr);

    // The load: opens the store and lists the items; false when the store does not open.
    bool load();

    std::optional<PartRecord> choice() const { return m_choice; }

    void pick(int row) override;
    void addPart(); // F2, 신규(&S)
    void changePart(); // F3, 수정(&E)

private:
    // The values frm부품수정 handed back as a part; nullopt when no name was entered.
    std::optional<PartRecord> runEdit(const QString &caption, const QStringList &values,
                                      qint64 code);
    // The item as stored now; nullopt after telling the user it was deleted (the list is
    // read again) or that the store failed.
    std::optional<PartRecord> storedPart(qint64 code);
    void partDeleted();
    static QStringList partTexts(const PartRecord &part);
    void showPart(int row, const PartRecord &part);

    AppContext &m_context;
    PartStore m_store;
    QPushButton *m_new;
    QPushButton *m_change;
    QPushButton *m_exit;
    QString m_prefix;
    std::optional<PartRecord> m_choice;
};
