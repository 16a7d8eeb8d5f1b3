#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace pantrio {

// The text of every tip the program asks for, by number, as a new kitchen database ships them.
const QList<QPair<int, QString>>& helpfulTipTexts();

} // namespace pantrio
