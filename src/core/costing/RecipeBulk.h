#pragma once

#include <QString>

#include <optional>

namespace pantrio {

class Database;

// The changes that take a recipe whole: scaling it, and appending another recipe to it (Combine
// Recipes, and the copy made by Save As New). Only costed lines whose inventory item still exists
// take part. Each runs in one transaction. Throws StoreError.
namespace RecipeBulk {

// A factor to scale by: a number greater than 0, or nothing.
std::optional<double> factorFrom(const QString& text);

// Multiplies the yield (an empty yield stays empty) and every line's quantity by `factor`; false,
// changing nothing, when the recipe has no such line.
bool multiply(Database& db, qint64 recipe, double factor);

// What was appended, for the messages of Combine Recipes.
struct Appended {
    bool ingredients = false;
    bool instructions = false;
    bool prep = false;
    bool lines = false;
};

enum class Copy {
    Combine,   // the texts follow under the other recipe's name; the prep items one column to the right,
               // under a heading with that name
    SaveAsNew, // a copy: prep items as they are, no texts
};

// Appends recipe `other` to recipe `current`: lines and prep items numbered after the current ones.
// The other recipe is read before anything is written, so a recipe combined with itself takes one copy
// of itself.
Appended append(Database& db, qint64 current, qint64 other, Copy copy);

} // namespace RecipeBulk
} // namespace pantrio
