#pragma once

#include <QWidget>

class QBoxLayout;
class QLineEdit;
class QRadioButton;

namespace pantrio {

// What a print tab that prints one record or several offers.
struct PrintScope {
    QString frame;     // the title over the two choices, if any: "            Print Options"
    QString single;    // "Single Recipe", beside the shown record's name (txtName5)
    QString multiple;  // "Multiple Recipes"
    QStringList sorts; // the orders of several records: "   Name", ...
    QList<QPair<QString, QString>> commands; // object name and caption of each button
};

// The Print tab of the windows that print the shown record or the records of the filter in a chosen
// order. The order matters only for several records, so it is offered only then. The commands
// themselves arrive with printing and are offered disabled until then.
class ScopedPrintTab : public QWidget {
    Q_OBJECT
public:
    explicit ScopedPrintTab(const PrintScope& scope, QWidget* parent = nullptr);

    QLineEdit* nameCaption() const { return name_; }
    // The shown record, in the first order: how the tab starts each time it is shown.
    void reset();

protected:
    // Places a window's own choices after the sort order; `reset` then sets them too.
    void addChoices(QWidget* frame, QRadioButton* initial);

private:
    void showScope();

    QLineEdit* name_;
    QRadioButton* single_;
    QRadioButton* multiple_;
    QList<QRadioButton*> sorts_;
    QBoxLayout* options_;
    QList<QRadioButton*> initial_;
};

} // namespace pantrio
