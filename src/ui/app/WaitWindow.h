#pragma once

#include <QDialog>

class QLabel;

namespace pantrio {

// "Please wait" window shown while a window loads. The busy cursor lasts as long as it does. It
// closes when the window being opened first paints, when it loses the focus, or when a caller
// closes it.
class WaitWindow : public QDialog {
    Q_OBJECT

public:
    explicit WaitWindow(const QString& text = QStringLiteral("Loading...Please Be Patient"));
    ~WaitWindow() override;

    void setText(const QString& text);
    // Closes this window the first time `opened` paints.
    void closeWhenPainted(QWidget* opened);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* message_ = nullptr;
};

} // namespace pantrio
