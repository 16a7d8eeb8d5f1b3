#pragma once

#include <QHash>
#include <QString>

class QComboBox;

namespace pantrio {

// A unit box that also takes the kitchen's aliases as they are typed: "lb" picks "pound", "ea"
// picks "each". Typing that names no alias searches the box as it always does.
void acceptUnitAliases(QComboBox* box, const QHash<QString, QString>& unitsByAlias);

} // namespace pantrio
