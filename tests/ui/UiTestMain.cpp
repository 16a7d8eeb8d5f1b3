#include "rtf/FormattedTextReader.h"

#include <QApplication>
#include <QIcon>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A window a test leaves open holds that test's ended context, and the next test in the same run
// would meet it: the run fails, naming the test and the window.
class LeftWindowsCheck : public ::testing::EmptyTestEventListener {
public:
    bool found = false;

    void OnTestEnd(const ::testing::TestInfo& test) override {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible()) {
                std::fprintf(stderr, "%s.%s left the window %s open\n", test.test_suite_name(), test.name(),
                             qPrintable(w->objectName()));
                found = true;
            }
        }
    }
};

} // namespace

int main(int argc, char* argv[]) {
    // Widget tests need no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    pantrio::FormattedTextReader::install();
    ::testing::InitGoogleTest(&argc, argv);
    auto* leftWindows = new LeftWindowsCheck; // owned by the listeners
    ::testing::UnitTest::GetInstance()->listeners().Append(leftWindows);
    const int result = RUN_ALL_TESTS();
    return result != 0 || leftWindows->found ? 1 : 0;
}
