#pragma once

#include "costing/KitchenConverters.h"

#include <QWidget>

#include <optional>

class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace pantrio {

class Prompter;

// The fixed kitchen converters: volume, weight and temperature, without the database. The unit
// converted from decides the kind; only that kind's "Converted" frame is shown.
class UnitConverterTab : public QWidget {
    Q_OBJECT
public:
    UnitConverterTab(Prompter& prompter, QWidget* parent = nullptr);

    // Teaspoon on both sides, as the tab starts.
    void reset();

Q_SIGNALS:
    void closeRequested();

private:
    enum class Kind { Volume, Weight, Temperature };

    void chooseOriginal(Kind kind, int index);
    void chooseConverted(int index);
    void showConvertedFrame();
    void convert();

    Prompter& prompter_;
    QLineEdit* value_ = nullptr;
    QLineEdit* result_ = nullptr;
    QList<QRadioButton*> originalVolume_;
    QList<QRadioButton*> originalWeight_;
    QList<QRadioButton*> originalScale_;
    QGroupBox* convertedFrames_[3];
    QList<QRadioButton*> convertedOptions_[3];

    Kind kind_ = Kind::Volume;
    int from_ = 0;
    std::optional<int> to_; // nothing until a unit of the kind is chosen on the converted side
};

} // namespace pantrio
