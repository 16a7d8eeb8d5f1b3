#pragma once

#include <QToolBar>

class QAction;

namespace pantrio {

class RichTextBox;

// The format bar over a rich-text box: bold, italic and underline of the selection, and the
// alignment of its paragraphs. The buttons show the state where the cursor is.
class FormatBar : public QToolBar {
    Q_OBJECT
public:
    explicit FormatBar(RichTextBox* box, QWidget* parent = nullptr);

private:
    void showState();

    RichTextBox* box_;
    QAction* bold_;
    QAction* italic_;
    QAction* underline_;
    QAction* left_;
    QAction* center_;
    QAction* right_;
};

} // namespace pantrio
