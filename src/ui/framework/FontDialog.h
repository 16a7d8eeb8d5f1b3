#pragma once

#include "framework/CommonDialogs.h"

#include <QDialog>

class QComboBox;
class QFontDialog;

namespace pantrio {

// The font dialog with effects: Qt's font chooser (family, style, size, underline, strike-through)
// and the text colours a word processor offers.
class FontDialog : public QDialog {
    Q_OBJECT
public:
    explicit FontDialog(const FontChoice& initial, QWidget* parent = nullptr);

    FontChoice choice() const;

private:
    QFontDialog* fonts_ = nullptr;
    QComboBox* colors_ = nullptr;
};

} // namespace pantrio
