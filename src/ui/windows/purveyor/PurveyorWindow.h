#pragma once

#include "framework/RecordWindow.h"

class QLineEdit;
class QPlainTextEdit;

namespace pantrio {

class RichTextBox;

// The kitchen's suppliers: name, contact, address, telephone and fax, and a note kept as RTF.
class PurveyorWindow : public RecordWindow {
    Q_OBJECT
public:
    explicit PurveyorWindow(AppContext& context, QWidget* parent = nullptr);

protected:
    void clearFields() override;
    void showRow(const QVariantMap& row) override;
    FieldValues fieldValues() const override;
    bool deleteRow(Database& db, qint64 key) override;

private:
    QLineEdit* name_ = nullptr;
    QPlainTextEdit* address_ = nullptr;
    RichTextBox* note_ = nullptr;
    // The single-line boxes after the name, with their fields.
    QList<QPair<QString, QLineEdit*>> boxes_;
};

} // namespace pantrio
