/*
 * Watches the keys typed into a unit box and gathers them into a word. When the word is an alias
 * whose unit is in the box, that unit is selected and the key goes no further; otherwise the box
 * gets the key for its own search.
 */
#include "framework/UnitAliasTyping.h"

#include "costing/UnitAliases.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>

namespace pantrio {

namespace {

class AliasTyping : public QObject {
public:
    AliasTyping(QComboBox* box, QHash<QString, QString> unitsByAlias)
        : QObject(box)
        , box_(box)
        , units_(std::move(unitsByAlias)) {}

protected:
    // Returning true withholds the key from the box. For "lb", the "l" passes through if it names
    // no alias itself, and the "b" completes the word and selects the unit.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        if (text.isEmpty() || !text.at(0).isPrint() ||
            (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        // Keys typed within a second of each other are one word, as the box's own search takes them.
        if (!typing_.isValid() || typing_.elapsed() > 1000)
            typed_.clear();
        // Restarted at each printable key, so the second is measured from the last key and not
        // from the start of the word.
        typing_.restart();
        typed_ += text;
        const QString unit = units_.value(UnitAliases::folded(typed_));
        // Matches the whole text regardless of case; a unit that the box does not list gives -1
        // and leaves the key to the box.
        const int index = unit.isEmpty() ? -1 : box_->findText(unit, Qt::MatchFixedString);
        if (index < 0)
            return false;
        box_->setCurrentIndex(index);
        return true;
    }

private:
    QComboBox* box_;
    QHash<QString, QString> units_;
    QString typed_;
    QElapsedTimer typing_;
};

} // namespace

void acceptUnitAliases(QComboBox* box, const QHash<QString, QString>& unitsByAlias) {
    // The box is the filter's parent and deletes it.
    box->installEventFilter(new AliasTyping(box, unitsByAlias));
}

} // namespace pantrio
