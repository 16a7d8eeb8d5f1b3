/*
 * Shows the rows of a sales table as they would be imported and writes them on request. The
 * constructor proposes a column for each role and a date order, then hands over to refresh(),
 * which runs again whenever the column step reports a change. Each refresh() reads the whole table
 * anew through SalesImport, fills the preview and decides whether Apply is enabled. apply() works
 * on the rows the last refresh() left in rows_, so what is written is what the preview was built
 * from.
 */
#include "windows/recipe/SalesImportDialog.h"

#include "app/Prompter.h"
#include "costing/PriceListFile.h"
#include "format/DateText.h"
#include "format/Money.h"
#include "format/NumberText.h"
#include "framework/ReportList.h"
#include "store/StoreError.h"
#include "store/Transaction.h"
#include "windows/pricelist/ColumnChoice.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pantrio {

namespace {

// The values number the roles for column() and setColumn(), in the order of the list the
// constructor gives to ColumnChoice. Reorder one and the other must follow.
enum Role { Date, Dish, Quantity, Revenue };

} // namespace

// table is moved into table_, so everything after that reads table_. columns_ can take its header
// because table_ is declared before it in the class.
SalesImportDialog::SalesImportDialog(Database& db, Prompter& prompter, const QString& path,
                                     PriceListTable table, QWidget* parent)
    : QDialog(parent)
    , db_(db)
    , prompter_(prompter)
    , table_(std::move(table))
    , columns_(new ColumnChoice(table_.header,
                                {{"cboDate", "Da&te:"},
                                 {"cboDish", "Di&sh:"},
                                 {"cboQuantity", "&Quantity sold:"},
                                 {"cboRevenue", "&Revenue:"}},
                                this))
    , preview_(new ReportList({{QStringLiteral("Line"), 600, false, Qt::AlignRight},
                               {QStringLiteral("Date"), 1100, false, Qt::AlignRight},
                               {QStringLiteral("Recipe"), 3000},
                               {QStringLiteral("Sold"), 800, false, Qt::AlignRight},
                               {QStringLiteral("Revenue"), 1200, false, Qt::AlignRight},
                               {QStringLiteral("Remark"), 3600}},
                              this))
    , summary_(new QLabel(this))
    , apply_(new QPushButton(QStringLiteral("&Apply"), this)) {
    setObjectName(QStringLiteral("frmImportSales"));
    setWindowTitle(QStringLiteral("Import Sales - Pantrio"));
    auto* file = new QLabel(QDir::toNativeSeparators(path), this);
    file->setObjectName(QStringLiteral("lblFile"));
    // The proposal made from the headings alone is the fallback: if reading from the database
    // throws, the user is told and the dialog still opens with it.
    SalesColumns proposed = SalesImport::proposed(table_.header);
    try {
        proposed = SalesImport::chosen(db_, table_.header);
    } catch (const StoreError& error) {
        prompter_.inform(error.text());
    }
    for (const auto& [role, column] :
         {std::pair{Date, proposed.date}, std::pair{Dish, proposed.dish},
          std::pair{Quantity, proposed.quantity}, std::pair{Revenue, proposed.revenue}})
        columns_->setColumn(role, column);
    // The date order is judged from the cells of the proposed date column, with month before day
    // when they give no answer. value() yields an empty string where a row is too short or the
    // column index is negative.
    QStringList dates;
    table_.forEachRow([&](const QStringList& cells, int) { dates << cells.value(proposed.date); });
    columns_->setDateOrder(PriceListDates::orderOf(dates).value_or(DateOrder::MonthDay));
    // Connected only after the columns and the date order are set, so that setting them doesn't
    // start a refresh() on a half-built dialog.
    connect(columns_, &ColumnChoice::changed, this, &SalesImportDialog::refresh);

    preview_->setObjectName(QStringLiteral("lvPreview"));
    preview_->setAccessibleName(QStringLiteral("Rows of the sales"));
    preview_->setStretchColumn(5);
    summary_->setObjectName(QStringLiteral("lblSummary"));
    apply_->setObjectName(QStringLiteral("cmdApply"));
    apply_->setDefault(true);
    connect(apply_, &QPushButton::clicked, this, &SalesImportDialog::apply);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* fileLabel = new QLabel(QStringLiteral("File:"), this);
    auto* head = new QHBoxLayout;
    head->addWidget(fileLabel);
    head->addWidget(file, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(summary_, 1);
    buttons->addWidget(apply_);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(columns_);
    layout->addWidget(preview_, 1);
    layout->addLayout(buttons);
    resize(900, 560);
    refresh();
}

void SalesImportDialog::refresh() {
    preview_->clear();
    // Emptied before anything can return early, so rows read under an earlier choice of columns
    // can't be applied under this one.
    rows_.clear();
    const SalesColumns chosen{columns_->column(Date), columns_->column(Dish), columns_->column(Quantity),
                              columns_->column(Revenue)};
    // A role without a column is the column step's to mend: said where the rows would be.
    if (const QString missing = SalesImport::missingRole(chosen); !missing.isEmpty()) {
        preview_->addNoticeRow(QStringLiteral("Choose the column that holds the %1").arg(missing));
        summary_->setText(QStringLiteral("No row can be used until the columns are chosen."));
        apply_->setEnabled(false);
        return;
    }
    try {
        rows_ = SalesImport::read(db_, table_, chosen, columns_->dateOrder());
    } catch (const StoreError& error) {
        // rows_ is still empty here, as the assignment never took place.
        preview_->addNoticeRow(error.text());
        summary_->setText(QString());
        apply_->setEnabled(false);
        return;
    }
    int usable = 0;
    for (const SaleRow& row : rows_) {
        // An empty problem is what makes a row usable. Other rows show the dish as the file has
        // it, with the reason as remark. Of three rows with one problem, usable ends at 2 and
        // Apply is enabled.
        const bool used = row.problem.isEmpty();
        usable += used ? 1 : 0;
        preview_->addRow({QString::number(row.line),
                          used ? DateText::toDisplay(row.date.toString(Qt::ISODate)) : QString(),
                          used ? row.recipeName : row.dish,
                          used ? NumberText::plain(row.quantity) : QString(),
                          used && row.revenue ? Money::currency(*row.revenue) : QString(),
                          used ? QString() : QStringLiteral("cannot be used: ") + row.problem});
    }
    if (rows_.isEmpty())
        preview_->addNoticeRow(QStringLiteral("The file has no rows"));
    summary_->setText(PriceListFile::usableRows(usable, rows_.size()) + u'.');
    apply_->setEnabled(usable > 0);
}

void SalesImportDialog::apply() {
    try {
        // The columns are kept for the next export with the sales, or neither.
        Transaction both(db_);
        written_ = SalesImport::apply(db_, rows_);
        SalesImport::remember(db_, table_.header,
                              {columns_->column(Date), columns_->column(Dish), columns_->column(Quantity),
                               columns_->column(Revenue)});
        both.commit();
    } catch (const StoreError& error) {
        prompter_.inform(error.reasonOr(QStringLiteral("The sales could not be written: ") + error.text()));
        return;
    }
    // Reached only after the commit; a failure returns earlier and leaves the dialog open with its
    // rows and columns.
    accept();
}

} // namespace pantrio
