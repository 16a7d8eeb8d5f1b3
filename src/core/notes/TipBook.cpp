/*
 * Reads tips and changes their flag through a database that the constructor opens and the object
 * keeps. tipToShow() respects the flag, while nextTip() steps through the tips regardless of it.
 */
#include "notes/TipBook.h"

#include "store/Statement.h"

namespace pantrio {

namespace {

Tip tipFrom(const Statement& row) {
    // Despite its name, a Show of 1 means hidden; Null or another number means the tip may be
    // shown.
    return Tip{row.integer(0), row.text(1), !row.isNull(2) && row.integer(2) == 1};
}

} // namespace

TipBook::TipBook(const QString& kitchenPath)
    : db_(Database::open(kitchenPath)) {}

std::optional<Tip> TipBook::tipToShow(qint64 number) {
    Statement select = db_.prepare(QStringLiteral("SELECT ID_Tip, Item, Show FROM Tip WHERE ID_Tip = ?"));
    select.bindAll({number});
    if (!select.step())
        return std::nullopt;
    Tip tip = tipFrom(select);
    if (tip.hidden)
        return std::nullopt;
    return tip;
}

void TipBook::setHidden(qint64 number, bool hidden) {
    db_.prepare(QStringLiteral("UPDATE Tip SET Show = ? WHERE ID_Tip = ?"))
        .bindAll({hidden ? 1 : 0, number})
        .execute();
}

std::optional<Tip> TipBook::nextTip(qint64 afterNumber) {
    // The comparison is 1 for later tips, which puts them first. With tips 1, 2 and 3, after 2
    // comes 3; after 3 each compares as 0, so 1 comes first.
    Statement select =
        db_.prepare(QStringLiteral("SELECT ID_Tip, Item, Show FROM Tip WHERE Item IS NOT NULL AND Item <> '' "
                                   "ORDER BY ID_Tip > ? DESC, ID_Tip LIMIT 1"));
    select.bindAll({afterNumber});
    if (!select.step())
        return std::nullopt;
    return tipFrom(select);
}

void TipBook::setAllHidden(bool hidden) {
    db_.prepare(QStringLiteral("UPDATE Tip SET Show = ?")).bindAll({hidden ? 1 : 0}).execute();
}

} // namespace pantrio
