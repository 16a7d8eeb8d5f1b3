#pragma once

#include <QDialog>

namespace pantrio {

struct AppContext;
class DataDirectoryFrame;

// "Set Data Directory": the data directory frame on its own, shown modally by the data utilities.
class DirectorySetDialog : public QDialog {
    Q_OBJECT

public:
    DirectorySetDialog(AppContext& context, QWidget* parent = nullptr);

    DataDirectoryFrame* frame() const { return frame_; }

private:
    DataDirectoryFrame* frame_ = nullptr;
};

} // namespace pantrio
