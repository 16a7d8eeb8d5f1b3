#pragma once

#include <QString>

class QWidget;

namespace pantrio {

class Prompter;
class TipBook;

// Helpful tips as the windows ask for them.
namespace Tips {

// Shows tip `number` modally over `parent` unless it is missing or hidden. Never reports a failure:
// a tip that cannot be read is simply not shown.
void load(const QString& kitchenPath, int number, Prompter& prompter, QWidget* parent);

void showAll(const QString& kitchenPath, Prompter& prompter);
void hideAll(const QString& kitchenPath, Prompter& prompter);
void hideAll(TipBook& book, Prompter& prompter);

} // namespace Tips
} // namespace pantrio
