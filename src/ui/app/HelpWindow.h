#pragma once

#include <QMainWindow>

class QTextBrowser;

namespace pantrio {

struct AppContext;

// The program's own HTML help, with back, forward and contents.
class HelpWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit HelpWindow(const QString& indexFile);

    static QString indexFile(const QString& helpDir);
    // Opens the help, or says that it cannot be found.
    static void showContents(AppContext& context);

private:
    QTextBrowser* browser_;
};

} // namespace pantrio
