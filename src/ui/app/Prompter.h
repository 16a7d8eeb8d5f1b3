#pragma once

#include <QFlags>
#include <QString>

namespace pantrio {

// Every message box of the program goes through one of these, so that tests can read each message
// and answer it, and no window ever calls QMessageBox itself.
class Prompter {
public:
    enum class Icon { Information, Warning, Critical, Question };
    enum Button { Ok = 0x1, Cancel = 0x2, Yes = 0x4, No = 0x8 };
    Q_DECLARE_FLAGS(Buttons, Button)

    struct Message {
        QString text;
        QString title = QStringLiteral("Pantrio");
        Icon icon = Icon::Information;
        Buttons buttons = Ok;
        Button defaultButton = Ok;
        // Captions for Yes and No when the answers are not a plain yes or no; empty keeps those.
        QString yesCaption = {};
        QString noCaption = {};
    };

    virtual ~Prompter() = default;
    virtual Button ask(const Message& message) = 0;

    // An information message with OK, titled "Pantrio".
    void inform(const QString& text) { ask({text}); }
    void critical(const QString& text, const QString& title = QStringLiteral("Pantrio")) {
        ask({text, title, Icon::Critical});
    }
    // Yes and No with No as the default; true on Yes.
    bool confirm(const QString& text, const QString& title = QStringLiteral("Pantrio")) {
        return ask({text, title, Icon::Question, Buttons(Yes) | No, No}) == Yes;
    }
};

Q_DECLARE_OPERATORS_FOR_FLAGS(Prompter::Buttons)

} // namespace pantrio
