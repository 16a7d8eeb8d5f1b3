#pragma once

#include <QString>

#include <optional>

namespace pantrio {

// A case as purveyors write it: "6/#10 CAN" (six #10 cans), "4/1 GAL", "12/32 OZ", "25 LB", "60 CT",
// "6 x 1 L", "50#" (fifty pounds), with or without a leading or trailing "CS" or "CASE".
struct PackSize {
    double count = 1; // packs in the case: the 12 of "12/32 OZ"
    double size = 1;  // units in a pack: the 32 of "12/32 OZ"
    QString unit;     // as written, spaces made single: "OZ", "#10 CAN", "#" (a pound)

    // How many units the case holds; its price over these is the price of one.
    double units() const { return count * size; }
};

namespace PackSizes {

// Nothing when the text is no pack this grammar reads, or counts nothing (a 0 anywhere): a pack
// is never guessed.
std::optional<PackSize> parse(const QString& text);

// "CS" and "CASE" (any case, a final dot or not): a price for the whole pack.
bool isCase(const QString& unit);

} // namespace PackSizes
} // namespace pantrio
