#pragma once

#include <QObject>
#include <QVariant>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QTextEdit;
class QWidget;

namespace pantrio {

class Prompter;

// The controls that hold a record's fields: it reports every edit of a tracked one, and makes and
// checks the boxes every record window has in some form (the name, the date, numbers).
class RecordFields : public QObject {
    Q_OBJECT
public:
    RecordFields(Prompter& prompter, QObject* parent);

    // Edits of these controls are reported as edited().
    void track(QLineEdit* box);
    void track(QTextEdit* box);
    void track(QPlainTextEdit* box);
    void track(QComboBox* box);
    void track(QCheckBox* box);
    // For a login that may not change the record: every tracked control shows its value and takes no
    // edit (boxes read-only, lists and check boxes off).
    void holdAll();

    // The record's name box at the top of its main tab (txtName): bold, larger, tracked.
    QLineEdit* makeNameBox(QWidget* page);
    QString name() const;
    void focusName();
    // The record's name shown again at the top of another tab: read-only, and read out as "Name".
    static QLineEdit* makeNameCopy(QWidget* page, const QString& objectName);
    // A tracked one-line box for one field.
    QLineEdit* makeBox(QWidget* page, const QString& objectName, Qt::Alignment alignment = Qt::AlignLeft);
    // The record's Date box (txtDate), typed m/d/yyyy and checked as it is left. Text that does not
    // begin with a digit is refused with `notADate`, by default the format message itself.
    QLineEdit* makeDateBox(QWidget* page, const QString& notADate = {});
    // A box that must hold a number when not empty, checked as it is left. Like the date box, it
    // selects its whole text when it gets the focus.
    void requireNumber(QLineEdit* box, const QString& message);
    // The same for a number from `least` to `most`: a yield of 1 to 100 percent.
    void requireNumberWithin(QLineEdit* box, double least, double most, const QString& message);
    // The same for an amount of money, which may carry the currency sign and is shown with it.
    void requireAmount(QLineEdit* box, const QString& message);

    bool hasDate() const { return date_ != nullptr; }
    // The date to store: Null when the box is empty or holds no date.
    QVariant storedDate() const;
    // Shows what is wrong with the date or a number box, if anything; false then.
    bool holdValues();

Q_SIGNALS:
    void edited();

private:
    Prompter& prompter_;
    QLineEdit* name_ = nullptr;
    QLineEdit* date_ = nullptr;
    QString notADate_;
    struct NumberBox {
        QLineEdit* box;
        QString message;
        std::function<bool(const QString&)> accepts;
    };
    QList<NumberBox> numbers_;
    QList<QWidget*> tracked_;
};

} // namespace pantrio
