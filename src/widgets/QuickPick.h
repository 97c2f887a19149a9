#pragma once

#include <QList>

#include <functional>
#include <optional>
#include <type_traits>

// How a typed search word is taken wherever one is looked up: one match is taken at once,
// several open the pick-list, and what none means is the caller's (the whole pick-list, a
// message, a new record). Fields and cells with a code or part look-up look for nothing
// when nothing was typed, so that they open the pick-list on everything.
//
//     QuickPick<QString>(matches, takeOne, openListOnTyped, openListOnAll)
template<typename Choice, typename Match>
std::optional<Choice>
QuickPick(const QList<Match> &matches,
          const std::type_identity_t<std::function<std::optional<Choice>(const Match &)>> &one,
          const std::type_identity_t<std::function<std::optional<Choice>()>> &several,
          const std::type_identity_t<std::function<std::optional<Choice>()>> &none)
{
    if (matches.isEmpty())
        return none();
    if (matches.size() == 1)
        return one(matches.first());
    return several();
}
