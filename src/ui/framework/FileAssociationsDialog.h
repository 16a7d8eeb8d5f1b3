#pragma once

#include <QDialog>

#include <functional>

class QLineEdit;

namespace pantrio {

struct AppContext;
class Database;
class ReportList;

// "File Associations": which program opens an attached file of each extension.
class FileAssociationsDialog : public QDialog {
    Q_OBJECT
public:
    explicit FileAssociationsDialog(AppContext& context, QWidget* parent = nullptr);

    void addAssociation();
    void editAssociation();
    void deleteAssociation();

private:
    void fill();
    // Writes a change in the kitchen database, then lists the associations again.
    void write(const std::function<void(Database&)>& change);

    AppContext& context_;
    ReportList* list_ = nullptr;
};

// "Add Association" / "Edit Association": an extension and the full path of its program.
class AssociationDialog : public QDialog {
    Q_OBJECT
public:
    AssociationDialog(AppContext& context, const QString& caption, QWidget* parent = nullptr);

    void setValues(const QString& extension, const QString& program);
    QString extension() const;
    QString program() const;
    void accept() override;

private:
    AppContext& context_;
    QLineEdit* extension_ = nullptr;
    QLineEdit* program_ = nullptr;
};

} // namespace pantrio
