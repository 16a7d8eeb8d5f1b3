/*
 * Builds one value label for each caption in a fixed-size dialog, and showValues() then fills the
 * labels by position. The labels are created once, so the captions given to the constructor set
 * how many values can be shown.
 */
#include "framework/RecordViewWindow.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pantrio {

RecordViewWindow::RecordViewWindow(const QString& objectName, const QString& title,
                                   const QStringList& captions, QWidget* parent)
    : QDialog(parent)
    , name_(new QLabel(this)) {
    setObjectName(objectName);
    setWindowTitle(title);
    setWindowFlag(Qt::Window);
    QFont bold = name_->font();
    bold.setBold(true);
    name_->setFont(bold);
    name_->setObjectName("lblName");
    auto* fields = new QFormLayout;
    for (const QString& caption : captions) {
        auto* value = new QLabel(this);
        value->setWordWrap(true);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        fields->addRow(caption, value);
        values_.append(value);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setObjectName("cmdClose");
    // The Close button has the reject role, so its click arrives here as rejected().
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(name_);
    layout->addLayout(fields);
    layout->addStretch();
    layout->addWidget(buttons);
    // Each caption adds 30 pixels of height: four captions give 120 + 120 = 240.
    setFixedSize(420, 120 + 30 * int(captions.size()));
}

void RecordViewWindow::showValues(const QString& name, const QStringList& values) {
    name_->setText(name);
    // The loop runs over the labels, so surplus values are dropped.
    for (qsizetype i = 0; i < values_.size(); ++i)
        values_[i]->setText(values.value(i));
}

} // namespace pantrio
