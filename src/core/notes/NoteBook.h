#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace pantrio {

class Database;

// The notepad's views: every note, the unfiled ones, or those filed under one category.
enum class NoteView { All, Unfiled, General, Ordering, Kitchen };

struct Note {
    QString text;
    QVariant date;    // yyyy-mm-dd, or Null
    QString category; // "General", "Kitchen", "Ordering", or empty for an unfiled note
};

// The kitchen's notes, as the notepad reads and files them. Throws StoreError.
namespace NoteBook {

QString nameOf(NoteView view);
// A stored view's name; anything else is the unfiled view.
NoteView viewNamed(const QString& name);
// The category a new note gets in a view: its own, or none (empty) under All and Unfiled.
QString categoryFor(NoteView view);

// The notes of a view, newest first: by date, then the last written first.
QList<qint64> keys(Database& db, NoteView view);
std::optional<Note> read(Database& db, qint64 key);
// Files a saved note under a category; empty files it under none.
void fileUnder(Database& db, qint64 key, const QString& category);
// False when no note had the key.
bool remove(Database& db, qint64 key);

} // namespace NoteBook
} // namespace pantrio
