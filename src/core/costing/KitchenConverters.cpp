/*
 * Converts kitchen quantities by fixed factors, and temperatures by formula, without any stored
 * state.
 */
#include "costing/KitchenConverters.h"

namespace pantrio::KitchenConverters {

// Two cups in pints: 2 × 48 ÷ 96 = 1.
const QList<Unit>& volumeUnits() {
    static const QList<Unit> units{
        {"Teaspoon", 1}, {"Tablespoon", 3}, {"Ounce", 6},          {"Cup", 48},    {"Pint", 96},
        {"Quart", 192},  {"Gallon", 768},   {"Milliliter", 0.202}, {"Liter", 202},
    };
    return units;
}

// Ounce is a weight here, 28.35 grams, but 6 teaspoons among the volumes, so factors from the two
// lists must not be mixed.
const QList<Unit>& weightUnits() {
    static const QList<Unit> units{{"Ounce", 28.35}, {"Pound", 453.6}, {"Gram", 1}, {"Kilogram", 1000}};
    return units;
}

double convert(double value, double fromFactor, double toFactor) {
    return value * fromFactor / toFactor;
}

double convertTemperature(double value, Scale from, Scale to) {
    // Needed because the code below looks only at the source scale.
    if (from == to)
        return value;
    if (from == Scale::Fahrenheit)
        return (value - 32) * 5 / 9;
    return value * 9 / 5 + 32;
}

} // namespace pantrio::KitchenConverters
