#pragma once

#include "notes/TipBook.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QPlainTextEdit;

namespace pantrio {

class Prompter;

// "Helpful Tip": shows one tip and lets the user page through the others. The tip shown is marked
// "do not show again" as soon as it appears, so each tip is seen once unless the user unticks the box.
class TipWindow : public QDialog {
    Q_OBJECT

public:
    TipWindow(std::unique_ptr<TipBook> book, const Tip& tip, Prompter& prompter, QWidget* parent);

private:
    void showTip(const Tip& tip);
    void storeShowFlag(bool hidden);
    void nextTip();
    void turnOffAll();

    std::unique_ptr<TipBook> book_;
    Prompter& prompter_;
    qint64 current_ = 0;
    QPlainTextEdit* text_ = nullptr;
    QCheckBox* doNotShow_ = nullptr;
    QCheckBox* turnOffAll_ = nullptr;
};

} // namespace pantrio
