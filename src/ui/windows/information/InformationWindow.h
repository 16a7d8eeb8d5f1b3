#pragma once

#include "framework/RecordWindow.h"

class QComboBox;
class QLineEdit;

namespace pantrio {

class AttachedFileBox;
class BodyEditor;
class RichTextBox;

// The kitchen's reference articles: techniques, product knowledge, house rules. Each article's
// formatted text lives in a file beside the kitchen, with its plain text in the record.
class InformationWindow : public RecordWindow {
    Q_OBJECT
public:
    explicit InformationWindow(AppContext& context, QWidget* parent = nullptr);

protected:
    void clearFields() override;
    void showRow(const QVariantMap& row) override;
    FieldValues fieldValues() const override;
    void fillPickLists() override;
    void startNewRecord() override;
    void postAlso(Database& db, qint64 key) override;
    bool deleteRow(Database& db, qint64 key) override;

private:
    QWidget* informationPage();
    QWidget* detailPage();
    void addCommands();

    QLineEdit* name_;
    QList<QLineEdit*> nameCopies_;
    RichTextBox* article_;
    BodyEditor* articleFile_;
    RichTextBox* description_;
    QLineEdit* source_;
    QLineEdit* date_;
    QComboBox* chapter_;
    QComboBox* restaurant_;
    QComboBox* index1_;
    QComboBox* reference_;
    AttachedFileBox* attachedFile_;
};

} // namespace pantrio
