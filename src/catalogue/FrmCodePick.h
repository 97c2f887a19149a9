#pragma once

#include "CodeStore.h"
#include "LookupDialogs.h"

#include "PickWindow.h"

#include <optional>

class QPushButton;
struct AppContext;

// frm기타자료조회 ("기타참조(F2 = 신규 , F3 = 수정)"): the codes of the query's category
// whose name begins with its prefix, by name. A double click or Enter picks
// a name; F2 adds a code and F3 renames one through frm참조.
class FrmCodePick : public PickWindow
{
    Q_OBJECT
public:
    enum Column { Name = 1, Category, Id };

    FrmCodePick(AppContext &context, const CodeQuery &query, QWidget *parent = nullptr);

    // The load: opens the store and lists the codes; false when the store does not open.
    bool load();

    QString category() const { return m_category; }
    // The picked name (it may be empty); nullopt when closed without a pick.
    std::optional<QString> choice() const { return m_choice; }

    void pick(int row) override;
    void addCode(); // F2, 신규(&S)
    void renameCode(); // F3, 수정(&E)

private:
    void list(const QString &category, const QString &prefix);
    std::optional<QString> runEntry(const QString &caption, const QString &text);
    // The code as stored now; nullopt after telling the user it was deleted (the list is
    // read again) or that the store failed.
    std::optional<CodeRecord> storedCode(qint64 id);

    AppContext &m_context;
    CodeStore m_store;
    QPushButton *m_new;
    QPushButton *m_change;
    QPushButton *m_exit;
    QString m_category;
    QString m_prefix;
    std::optional<QString> m_choice;
};
