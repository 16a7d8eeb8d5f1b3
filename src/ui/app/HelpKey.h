#pragma once

#include <QObject>

namespace pantrio {

struct AppContext;

// F1 anywhere opens the help about the window it is pressed in, dialogs and the windows without a
// Help menu included; where a Help menu gives F1 to its entry, that entry answers first and does the
// same.
class HelpKey : public QObject {
    Q_OBJECT
public:
    explicit HelpKey(AppContext& context, QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AppContext& context_;
};

} // namespace pantrio
