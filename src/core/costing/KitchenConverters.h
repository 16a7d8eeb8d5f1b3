#pragma once

#include <QList>
#include <QString>

namespace pantrio {

// The fixed kitchen converters that need no database: volume and weight units with their factors
// against a common base (the teaspoon, the gram), and the two temperature scales.
namespace KitchenConverters {

struct Unit {
    QString name;
    double factor;
};

// In the order the converter offers them.
const QList<Unit>& volumeUnits();
const QList<Unit>& weightUnits();

// value × factor(from) ÷ factor(to).
double convert(double value, double fromFactor, double toFactor);

enum class Scale { Fahrenheit, Centigrade };
double convertTemperature(double value, Scale from, Scale to);

} // namespace KitchenConverters
} // namespace pantrio
