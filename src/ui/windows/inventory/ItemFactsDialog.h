#pragma once

#include "records/ItemFactsImport.h"

#include <QDialog>

#include <optional>

namespace pantrio {

class Database;
class Prompter;

// "Import Item Facts": a supplier's product sheet held against the inventory. Every row shows
// the item it found and what it would change, or why it cannot be used; nothing changes until Apply,
// which writes every usable row at once.
class ItemFactsDialog : public QDialog {
    Q_OBJECT
public:
    ItemFactsDialog(Database& db, Prompter& prompter, const QString& path, QList<ItemFactsRow> rows,
                    QWidget* parent);

    // How many items Apply wrote; nothing before it.
    std::optional<int> written() const { return written_; }

    void apply();

private:
    Database& db_;
    Prompter& prompter_;
    QList<ItemFactsRow> rows_;
    int usable_ = 0;
    std::optional<int> written_;
};

} // namespace pantrio
