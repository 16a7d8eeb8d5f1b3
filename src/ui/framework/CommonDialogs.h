#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <optional>

class QWidget;

namespace pantrio {

// What the font dialog chooses: the font carries family, size, bold, italic, underline and
// strike-through; the colour is the text colour.
struct FontChoice {
    QFont font;
    QColor color;
};

// The platform's open, save and font dialogs, behind an interface so tests can answer them.
class CommonDialogs {
public:
    virtual ~CommonDialogs() = default;
    // Empty when the user cancels. Filters are in Qt's form: "Rich Text Format (*.rtf *.RTF)".
    virtual QString openFileName(QWidget* parent, const QString& caption, const QString& filter) = 0;
    // `confirmOverwrite` false: the caller asks itself, in its own words, before replacing a file.
    virtual QString saveFileName(QWidget* parent, const QString& caption, const QString& filter,
                                 const QString& proposedName, bool confirmOverwrite = true) = 0;
    // Nothing when the user cancels.
    virtual std::optional<FontChoice> chooseFont(QWidget* parent, const FontChoice& initial) = 0;
};

class Prompter;

// Where a copy goes: the save dialog without its own overwrite question, then the program's
// "<file> already exists. Overwrite?". Empty when the user cancels either.
QString askCopyTarget(CommonDialogs& dialogs, Prompter& prompter, QWidget* parent, const QString& caption,
                      const QString& filter, const QString& proposedName);

class QtCommonDialogs : public CommonDialogs {
public:
    QString openFileName(QWidget* parent, const QString& caption, const QString& filter) override;
    QString saveFileName(QWidget* parent, const QString& caption, const QString& filter,
                         const QString& proposedName, bool confirmOverwrite = true) override;
    std::optional<FontChoice> chooseFont(QWidget* parent, const FontChoice& initial) override;
};

} // namespace pantrio
