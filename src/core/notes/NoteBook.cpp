/*
 * Lists, reads, files and deletes the rows of the Notes table. keys() gives the ordered keys of a
 * view and read() fetches one note by such a key. A view's name doubles as the category text in
 * the table, except for All and Unfiled.
 */
#include "notes/NoteBook.h"

#include "store/Database.h"
#include "store/Statement.h"

#include <array>

namespace pantrio::NoteBook {

namespace {

// The order must follow NoteView, since nameOf() and viewNamed() cast between a position here and
// the enum value.
const std::array<QString, 5> names{QStringLiteral("All"), QStringLiteral("Unfiled"),
                                   QStringLiteral("General"), QStringLiteral("Ordering"),
                                   QStringLiteral("Kitchen")};

} // namespace

QString nameOf(NoteView view) {
    return names[size_t(view)];
}

NoteView viewNamed(const QString& name) {
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i].compare(name, Qt::CaseInsensitive) == 0)
            return NoteView(i);
    return NoteView::Unfiled;
}

QString categoryFor(NoteView view) {
    return view == NoteView::All || view == NoteView::Unfiled ? QString() : nameOf(view);
}

QList<qint64> keys(Database& db, NoteView view) {
    // A category stored empty is as unfiled as one never set.
    QString where;
    if (view == NoteView::Unfiled)
        where = QStringLiteral(" WHERE Category IS NULL OR Category = ''");
    else if (view != NoteView::All)
        where = QStringLiteral(" WHERE Category = ?");
    // The key settles the order of notes with the same date.
    Statement rows = db.prepare("SELECT ID_Note FROM Notes" + where + " ORDER BY Date DESC, ID_Note DESC");
    // The statement has a parameter only when a category is filtered, so the other two views must
    // not bind one.
    if (view != NoteView::All && view != NoteView::Unfiled)
        rows.bind(1, nameOf(view));
    QList<qint64> found;
    while (rows.step())
        found << rows.integer(0);
    return found;
}

std::optional<Note> read(Database& db, qint64 key) {
    Statement row = db.prepare("SELECT Note, Date, Category FROM Notes WHERE ID_Note = ?");
    row.bind(1, key);
    if (!row.step())
        return std::nullopt;
    return Note{row.text(0), row.value(1), row.text(2)};
}

void fileUnder(Database& db, qint64 key, const QString& category) {
    // An empty category is written as Null, which keys() counts as unfiled.
    db.prepare("UPDATE Notes SET Category = ? WHERE ID_Note = ?")
        .bindAll({category.isEmpty() ? QVariant() : QVariant(category), key})
        .execute();
}

bool remove(Database& db, qint64 key) {
    db.prepare("DELETE FROM Notes WHERE ID_Note = ?").bindAll({key}).execute();
    return db.changes() > 0;
}

} // namespace pantrio::NoteBook
