/*
 * Puts a file name field and its Run button side by side in one widget. It connects no signals
 * itself; other code reaches the two controls through the accessors.
 */
#pragma once

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace pantrio {

// The name of a record's attached file, with the "&Run" button that opens it.
class AttachedFileBox : public QWidget {
public:
    explicit AttachedFileBox(QWidget* parent = nullptr)
        : QWidget(parent)
        , name_(new QLineEdit(this))
        , run_(new QPushButton(QStringLiteral("&Run"), this)) {
        name_->setObjectName(QStringLiteral("txtAttachFile"));
        name_->setToolTip(QStringLiteral("Attach file using the File/Attach File menu bar command"));
        run_->setObjectName(QStringLiteral("cmdRun"));
        // Keeps Enter in a dialog from pressing Run merely because the button is auto-default.
        run_->setAutoDefault(false);
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(name_, 1);
        layout->addWidget(run_);
        // Focus given to the whole widget lands in the name field.
        setFocusProxy(name_);
    }

    // Both controls are children of this widget and are deleted with it, so callers must not
    // delete them.
    QLineEdit* name() const { return name_; }
    QPushButton* runButton() const { return run_; }

private:
    QLineEdit* name_ = nullptr;
    QPushButton* run_ = nullptr;
};

} // namespace pantrio
