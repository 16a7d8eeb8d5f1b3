#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

#include <optional>

namespace pantrio {

class Database;

// The pages a kitchen tablet shows, as whole HTML documents: large type for arm's length, dark, a
// title each, every control labelled, and nothing that needs a mouse, a keyboard or a script. They
// read the kitchen through StationLists alone, so no page can show a price or a cost. Throw StoreError.
namespace TabletPages {

QByteArray home();
QByteArray recipes(Database& db, const QString& search, const QString& chapter);
// The recipe's quantities times `factor`, or made to `yield` of its yield unit; nothing when there is
// no such recipe.
std::optional<QByteArray> recipe(Database& db, qint64 key, std::optional<double> factor,
                                 std::optional<double> yield);
// The prep of `menu`, or of the menus dated `day` when none is named, with the day's ticks.
QByteArray prep(Database& db, std::optional<qint64> menu, const QDate& day);
QByteArray menus(Database& db);
std::optional<QByteArray> menu(Database& db, qint64 key);
// The sections to count, or the counts of one with a form to enter them; `saved` says what the last
// entry did.
QByteArray counts(Database& db, const std::optional<QString>& section, const QString& saved = {});
// The page a tablet without a token gets: a box for the pairing code. `message` says why it is there
// again (a wrong or spent code).
QByteArray pairing(const QString& message = {});
QByteArray notFound();

} // namespace TabletPages
} // namespace pantrio
