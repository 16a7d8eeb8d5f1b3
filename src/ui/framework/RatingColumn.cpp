/*
 * Funnels the slider's two signals into rated(), which announces the user's moves, while values
 * set through show() stay silent.
 */
#include "framework/RatingColumn.h"

#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

namespace pantrio {

RatingColumn::RatingColumn(QWidget* parent)
    : QWidget(parent)
    , slider_(new QSlider(Qt::Vertical, this)) {
    slider_->setObjectName("Slider1");
    slider_->setRange(1, 10);
    slider_->setInvertedAppearance(true); // 1 at the top, 10 at the bottom
    slider_->setTickPosition(QSlider::TicksRight);
    slider_->setAccessibleName("Rating");
    connect(slider_, &QSlider::sliderReleased, this, [this] { Q_EMIT rated(slider_->value()); });
    // Steps within a drag are held back here; the release above reports the final value once.
    connect(slider_, &QSlider::valueChanged, this, [this](int value) {
        if (!slider_->isSliderDown())
            Q_EMIT rated(value);
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel("Rating", this));
    layout->addWidget(new QLabel("-", this), 0, Qt::AlignHCenter);
    layout->addWidget(slider_, 1, Qt::AlignHCenter);
    layout->addWidget(new QLabel("+", this), 0, Qt::AlignHCenter);
}

int RatingColumn::value() const {
    return slider_->value();
}

void RatingColumn::show(const QVariant& stored) {
    // Unblocked, setValue() would emit valueChanged and so rated().
    const QSignalBlocker quiet(slider_);
    // The slider clamps to its range, so a stored 12 shows, and reads back, as 10.
    slider_->setValue(stored.isNull() ? 1 : stored.toInt());
}

} // namespace pantrio
