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
    // Opens the help at the page about `window` and the tab it shows.
    static void showPageFor(AppContext& context, const QWidget* window);

    // A page of the help ("menus.html#menu-detail"), beside the contents.
    void showPage(const QString& page);

private:
    const QString folder_;
    QTextBrowser* browser_ = nullptr;
};

} // namespace pantrio
