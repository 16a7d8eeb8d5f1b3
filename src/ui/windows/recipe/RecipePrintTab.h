#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace pantrio {

// The choices of what to print from the Recipe window: one recipe or several (then in which order),
// and how much of the food cost goes with the ingredients. The commands themselves arrive with
// printing and are offered disabled until then.
class RecipePrintTab : public QWidget {
    Q_OBJECT
public:
    explicit RecipePrintTab(QWidget* parent = nullptr);

    QLineEdit* nameCaption() const { return name_; }
    // Single recipe, no food cost, by name: how the tab starts each time it is shown.
    void reset();

private:
    void showScope();

    QLineEdit* name_;
    QRadioButton* single_;
    QRadioButton* multiple_;
    QList<QRadioButton*> sorts_;
    QRadioButton* noFoodCost_;
};

} // namespace pantrio
