#pragma once

#include <QWidget>

class QBoxLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace pantrio {

// The position of the chosen one of a print tab's options, from 0.
int checkedIndex(const QList<QRadioButton*>& options);

// What a print tab that prints one record or several offers.
struct PrintScope {
    QString frame;     // the title over the two choices, if any: "            Print Options"
    QString single;    // "Single Recipe", beside the shown record's name (txtName5)
    QString multiple;  // "Multiple Recipes"
    QStringList sorts; // the orders of several records: "   Name", ...
    QList<QPair<QString, QString>> commands; // object name and caption of each button
    bool exports = true; // "Export PDF..." beside the first command, which prints a report
};

// The Print tab of the windows that print the shown record or the records of the filter in a chosen
// order. The order matters only for several records, so it is offered only then.
class ScopedPrintTab : public QWidget {
    Q_OBJECT
public:
    explicit ScopedPrintTab(const PrintScope& scope, QWidget* parent = nullptr);

    QLineEdit* nameCaption() const { return name_; }
    QPushButton* command(const QString& objectName) const;
    bool printsSeveral() const;
    // The chosen order of several records, from 0.
    int sortChoice() const;
    // Chooses one record or several, as the prep window's Print does.
    void chooseSingle();
    // The shown record, in the first order: how the tab starts each time it is shown.
    void reset();

protected:
    // Places a window's own choices after the sort order; `reset` then sets them too.
    void addChoices(QWidget* frame, QRadioButton* initial);

private:
    void showScope();

    QLineEdit* name_ = nullptr;
    QRadioButton* single_ = nullptr;
    QRadioButton* multiple_ = nullptr;
    QList<QRadioButton*> sorts_;
    QBoxLayout* options_ = nullptr;
    QList<QRadioButton*> initial_;
};

} // namespace pantrio
