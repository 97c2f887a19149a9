#pragma once

#include <QString>

#include <optional>

class AppContext;
class QWidget;

// A reference code looked up from a typed word, the QuickPick way: one code of the category
// beginning with typed is taken, several open the pick-list on typed, none (or nothing
// typed) opens it on the whole category. The chosen name, or nothing when the list was left.
std::optional<QString> QuickPickCode(AppContext &context, const QString &category,
                                     const QString &typed, QWidget *owner);
