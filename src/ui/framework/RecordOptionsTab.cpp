/*
 * Lays out the option controls and ties each choice to its own immediate write, so there is no
 * save step. The window option lives both in the shared context state and in the options store,
 * while the remembered filters are read from the store each time load() runs. Handlers listen to
 * clicked, which setChecked() does not emit, so load() can set the controls without writing the
 * values back.
 */
#include "framework/RecordOptionsTab.h"

#include "app/ModalLoop.h"
#include "framework/FileAssociationsDialog.h"

#include "app/AppContext.h"
#include "app/DataDirectoryFrame.h"
#include "app/Prompter.h"
#include "app/Tips.h"
#include "store/OptionsRecord.h"
#include "store/StoreError.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace pantrio {

namespace {

// The group comes back with a vertical layout already holding the caption, so callers append their
// controls through group->layout().
QGroupBox* captionedGroup(const QString& title, const QString& caption, QWidget* parent) {
    auto* group = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(group);
    auto* label = new QLabel(caption, group);
    label->setWordWrap(true);
    layout->addWidget(label);
    return group;
}

// Entry i captions kindsWithSettings[i], so the two must keep the same order and this array needs
// at least as many entries.
const char* const filterCaptions[] = {"  Recipe Filter", "  Inventory Filter", "  Menu Filter",
                                      "  Wine Filter", "  Information Filter"};

} // namespace

RecordOptionsTab::RecordOptionsTab(AppContext& context, bool withRememberedFilters, QWidget* parent)
    : QWidget(parent)
    , context_(context)
    , dataDirectory_(new DataDirectoryFrame(context, this)) {
    QGroupBox* windows = captionedGroup(
        "Window Options", "Upon opening a new window, what would you care to do with the old one?", this);
    const char* const windowCaptions[] = {"Close window", "Minimize window", "Leave alone"};
    for (int i = 0; i < 3; ++i) {
        auto* option = new QRadioButton(windowCaptions[i], windows);
        option->setObjectName("optWindow");
        // The index is also the numeric value of WindowOption: load() compares it with the current
        // option, and the click handler casts it back, so "Minimize window" stands for 1.
        // Reordering the captions would change what a stored option means.
        option->setProperty("index", i);
        connect(option, &QRadioButton::clicked, this, [this, i] { chooseWindowOption(i); });
        windows->layout()->addWidget(option);
        windowOptions_ << option;
    }

    QGroupBox* tips = new QGroupBox("Show all Tips", this);
    auto* tipButtons = new QHBoxLayout(tips);
    const char* const tipCaptions[] = {"On", "Off"};
    for (int i = 0; i < 2; ++i) {
        auto* option = new QRadioButton(tipCaptions[i], tips);
        option->setObjectName("optTip");
        // The property is 1 for On and 2 for Off, but the handler below tests the loop's i, where
        // On is 0. load() does not touch these two buttons; they act as commands on all tips.
        option->setProperty("index", i + 1);
        tipButtons->addWidget(option);
        connect(option, &QRadioButton::clicked, this, [this, i] {
            if (i == 0)
                Tips::showAll(context_.state.kitchenPath, context_.prompter);
            else
                Tips::hideAll(context_.state.kitchenPath, context_.prompter);
        });
    }
    tipButtons->addStretch();

    auto* left = new QVBoxLayout;
    left->addWidget(windows);
    // Without this group rememberFilters_ stays empty, and the loop over it in load() does
    // nothing.
    if (withRememberedFilters) {
        QGroupBox* filters =
            captionedGroup("Remember Filter ",
                           "When restarting the program, should the applied filter be remembered?", this);
        for (int i = 0; i < int(kindsWithSettings.size()); ++i) {
            auto* box = new QCheckBox(filterCaptions[i], filters);
            box->setObjectName("chkRememberFilter");
            box->setProperty("kind", tableName(kindsWithSettings[i]));
            // Captures the position, not the kind; rememberFilter() looks the kind up in
            // kindsWithSettings.
            connect(box, &QCheckBox::clicked, this, [this, i](bool on) { rememberFilter(i, on); });
            filters->layout()->addWidget(box);
            rememberFilters_ << box;
        }
        left->addWidget(filters);
    }
    left->addWidget(tips);
    auto* associations = new QPushButton(QStringLiteral("Association"), this);
    associations->setObjectName(QStringLiteral("cmdAssociation"));
    associations->setToolTip(QStringLiteral("Which program opens an attached file"));
    connect(associations, &QPushButton::clicked, this, [this] {
        // window() is asked at click time, when the tab sits inside its record window, so the
        // dialog gets that window as its parent. The dialog lives on the stack and is destroyed
        // once the modal loop returns.
        FileAssociationsDialog dialog(context_, window());
        ModalLoop::exec(dialog);
    });
    left->addWidget(associations, 0, Qt::AlignLeft);
    left->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addWidget(dataDirectory_, 1);
}

void RecordOptionsTab::load() {
    const int option = int(context_.state.windowOption);
    for (QRadioButton* button : windowOptions_)
        button->setChecked(button->property("index").toInt() == option);
    // A store that cannot be read costs only the filter boxes: those not yet reached keep their
    // earlier state, the user gets a message, and the data directory below is still loaded.
    try {
        OptionsRecord options(context_.state.optionsPath);
        for (int i = 0; i < rememberFilters_.size(); ++i)
            rememberFilters_[i]->setChecked(options.isOn(KindSwitch::RememberFilter, kindsWithSettings[i]));
    } catch (const StoreError& error) {
        context_.prompter.critical("Cannot open the database. " + error.text(), "Database Error");
    }
    dataDirectory_->load();
}

void RecordOptionsTab::chooseWindowOption(int index) {
    // The shared state changes before the write, so the choice holds for the running program even
    // if storing it fails.
    context_.state.windowOption = WindowOption(index);
    try {
        OptionsRecord(context_.state.optionsPath).setWindowOption(WindowOption(index));
    } catch (const StoreError& error) {
        context_.prompter.critical("Cannot open the database. " + error.text(), "Database Error");
    }
}

// kindIndex must be a valid position in kindsWithSettings. If the write fails, the box keeps the
// state the user clicked until load() next reads the stored one.
void RecordOptionsTab::rememberFilter(int kindIndex, bool on) {
    try {
        OptionsRecord(context_.state.optionsPath)
            .setOn(KindSwitch::RememberFilter, kindsWithSettings[kindIndex], on);
    } catch (const StoreError& error) {
        context_.prompter.critical("Cannot open the database. " + error.text(), "Database Error");
    }
}

} // namespace pantrio
