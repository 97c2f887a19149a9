#pragma once

#include "BenchShop.h"

#include <QTemporaryDir>

#include <optional>

// A small demo shop of its own (600 customers, 9 000 lines over `years` years) in a
// temporary root, its base and maintenance stores open, for the print-outs and pictures a
// benchmark writes with --samples.
class SampleShop
{
public:
    explicit SampleShop(int years);

    // False after telling why on stderr.
    bool isOpen() const { return m_shop && m_shop->isOpen(); }
    // Only when open.
    BenchShop &shop() { return *m_shop; }

private:
    QTemporaryDir m_root;
    std::optional<BenchShop> m_shop;
};
