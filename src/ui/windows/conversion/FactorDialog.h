#pragma once

#include <QDialog>

#include <functional>

class QLineEdit;

namespace pantrio {

// Adds a conversion factor or changes its name (mode "Add" or "Change"). Accept hands the name to
// `save`, and the dialog closes only when that succeeds; an empty name does nothing.
class FactorDialog : public QDialog {
    Q_OBJECT
public:
    using Save = std::function<bool(const QString& name)>;
    FactorDialog(const QString& mode, const QString& name, Save save, QWidget* parent = nullptr);

private:
    void accept() override;

    QLineEdit* name_ = nullptr;
    Save save_;
};

} // namespace pantrio
