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

    QLineEdit* name_ = nullptr;
    QList<QLineEdit*> nameCopies_;
    RichTextBox* article_ = nullptr;
    BodyEditor* articleFile_ = nullptr;
    RichTextBox* description_ = nullptr;
    QLineEdit* source_ = nullptr;
    QLineEdit* date_ = nullptr;
    QComboBox* chapter_ = nullptr;
    QComboBox* restaurant_ = nullptr;
    QComboBox* index1_;
    QComboBox* reference_ = nullptr;
    AttachedFileBox* attachedFile_ = nullptr;
};

} // namespace pantrio
