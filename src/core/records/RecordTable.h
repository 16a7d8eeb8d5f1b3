#pragma once

#include "store/RecordKind.h"

#include <QString>

namespace pantrio {

// What a record window knows of its table without any widget: the table and key, its base query,
// and the words its messages and status texts use for one record.
struct RecordTable {
    RecordKind kind;
    QString table;       // "Recipe"
    QString keyColumn;   // "ID_Recipe"
    QString selectAll;   // "SELECT * FROM Recipe"
    QString noun;        // "recipe", for "Please enter the name of the recipe."
    QString nameSubject; // "a recipe name", for "The first letter of a recipe name must ..."
    QString statusNoun;  // "recipe", for "Adding recipe...." and "Deleting recipe...."
    QString countSuffix; // " recipes in the database."
    QString postingNoun; // "recipe", for "Posting recipe...."
    QString copyNoun;    // "recipe", for "Saving recipe as a new recipe..."

    // The filter statement without conditions: every row.
    QString baseQuery() const {
        return selectAll + QStringLiteral(" WHERE ") + keyColumn + QStringLiteral(" is not null ");
    }
    // Empty when the name may be saved, otherwise the message that says why not.
    QString nameProblem(const QString& name) const;
    QString addingStatus() const { return QStringLiteral("Adding ") + statusNoun + QStringLiteral("...."); }
    QString deletingStatus() const {
        return QStringLiteral("Deleting ") + statusNoun + QStringLiteral("....");
    }
    QString postingStatus() const {
        return QStringLiteral("Posting ") + postingNoun + QStringLiteral("....");
    }
    QString savingAsNewStatus() const {
        return QStringLiteral("Saving ") + copyNoun + QStringLiteral(" as a new ") + copyNoun +
               QStringLiteral("...");
    }

    // The filter statement a window starts with: the remembered one when it is to be remembered and
    // is a filter of this table, otherwise every row.
    QString startingFilter(bool remember, const QString& remembered) const;

    static const RecordTable& of(RecordKind kind);
};

} // namespace pantrio
