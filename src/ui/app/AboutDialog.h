#pragma once

#include <QDialog>

namespace pantrio {

struct AppContext;

// "About Pantrio", with the way into the system information.
class AboutDialog : public QDialog {
    Q_OBJECT

public:
    AboutDialog(AppContext& context, QWidget* parent = nullptr);

private:
    void showSystemInfo();

    AppContext& context_;
};

} // namespace pantrio
