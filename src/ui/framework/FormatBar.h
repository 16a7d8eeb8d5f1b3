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

    RichTextBox* box_ = nullptr;
    QAction* bold_ = nullptr;
    QAction* italic_ = nullptr;
    QAction* underline_ = nullptr;
    QAction* left_ = nullptr;
    QAction* center_ = nullptr;
    QAction* right_ = nullptr;
};

} // namespace pantrio
