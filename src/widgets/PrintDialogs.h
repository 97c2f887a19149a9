#pragma once

#include "Settings.h"

#include <QString>

#include <optional>

class QWidget;

// FrmTongJang, "통장출력": the period opens on today, the destination on the last one used.
struct BankbookQuery
{
    QString today; // "yyyy.mm.dd"
    bool toPdf = false;
};

// What FrmTongJang confirmed with 출력: the period's dates, the number of the period's first
// line to print (1 = from the first) and the destination.
struct BankbookRange
{
    QString from;
    QString to;
    int startLine = 1;
    bool toPdf = false;
};

// The windows that ask how to print: the bankbook's period and first line, and the margins
// of a kind of document.
class PrintDialogs
{
public:
    virtual ~PrintDialogs() = default;

    // FrmTongJang; nullopt for 취소 and for a window closed by its frame.
    virtual std::optional<BankbookRange> askBankbookRange(const BankbookQuery &query,
                                                          QWidget *parent)
            = 0;
    // FrmMargin on the print margins of a kind of document; true when 설정 stored them.
    virtual bool editMargins(Settings::DocumentKind kind, QWidget *parent) = 0;
};
