#pragma once

#include <QWidget>

class QSlider;

namespace pantrio {

// The rating of a recipe, menu or wine: a vertical slider (Slider1) from 1 at the top, marked "-",
// to 10 at the bottom, marked "+", under the caption "Rating". A stored rating of none shows as 1.
class RatingColumn : public QWidget {
    Q_OBJECT
public:
    explicit RatingColumn(QWidget* parent = nullptr);

    int value() const;
    // Shows a stored value without counting as the user's move.
    void show(const QVariant& stored);

Q_SIGNALS:
    // The user moved the slider: once it is let go, or at every step made with the keys or a click.
    void rated(int rating);

private:
    QSlider* slider_ = nullptr;
};

} // namespace pantrio
