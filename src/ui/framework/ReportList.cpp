/*
 * Presents a flat tree widget as a table, keeping the alignments and least widths of its columns
 * in two lists indexed by column number. Rows come in through addRow, or as a single notice row
 * whose text sits under a private role and is painted across the row by drawRow. Rows are looked
 * up by cell text, which works on hidden columns too. Column fitting measures the cells present at
 * the time, so it belongs after the rows are filled in.
 */
#include "framework/ReportList.h"

#include "framework/Twips.h"

#include <QHeaderView>
#include <QPainter>

namespace pantrio {

namespace {

// Keeps the notice apart from the display text, so the cells of a notice row read as empty and
// drawRow can tell it from an ordinary row.
constexpr int noticeRole = Qt::UserRole + 41;

} // namespace

ReportList::ReportList(const QList<ReportColumn>& columns, QWidget* parent)
    : QTreeWidget(parent) {
    setColumnCount(int(columns.size()));
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    QStringList titles;
    for (const ReportColumn& column : columns) {
        titles << column.title;
        alignments_ << column.alignment;
    }
    setHeaderLabels(titles);
    header()->setStretchLastSection(false);
    // Lets a spacer column be a few pixels wide, where the style's own minimum could force it
    // wider.
    header()->setMinimumSectionSize(2);
    for (int i = 0; i < columns.size(); ++i) {
        setColumnHidden(i, columns[i].hidden);
        headerItem()->setTextAlignment(i, columns[i].alignment | Qt::AlignVCenter);
        // A stated width never clips the column's own caption; a column without one (a spacer, a
        // unit beside its figure) may be as narrow as it was made.
        const int least = columns[i].title.isEmpty() ? 0 : header()->sectionSizeHint(i);
        // Zero records that no width was stated. If the twips come to 40 pixels and the caption
        // needs 55, 55 is kept and later serves as the floor in fitColumnsToCells.
        widths_ << (columns[i].widthTwips > 0 ? qMax(twips(columns[i].widthTwips), least) : 0);
        if (columns[i].widthTwips > 0)
            setColumnWidth(i, widths_.last());
    }
    // The last column that shows takes the rest of the width, so a selected row spans the list.
    for (int i = int(columns.size()) - 1; i >= 0; --i) {
        if (!columns[i].hidden) {
            header()->setSectionResizeMode(i, QHeaderView::Stretch);
            break;
        }
    }
}

QTreeWidgetItem* ReportList::addRow(const QStringList& cells) {
    auto* item = new QTreeWidgetItem(this, cells);
    for (int i = 0; i < alignments_.size(); ++i)
        item->setTextAlignment(i, alignments_[i] | Qt::AlignVCenter);
    return item;
}

QTreeWidgetItem* ReportList::addNoticeRow(const QString& text) {
    auto* item = new QTreeWidgetItem(this);
    // Stored on column 0 even if that column is hidden, because notice() and drawRow look there.
    item->setData(0, noticeRole, text);
    item->setData(firstShownColumn(), Qt::AccessibleTextRole, text);
    return item;
}

QString ReportList::notice() const {
    return topLevelItemCount() == 1 ? topLevelItem(0)->data(0, noticeRole).toString() : QString();
}

// Walks the columns in visual order, so the answer stays right after columns are dragged; 0 is the
// fallback when all are hidden.
int ReportList::firstShownColumn() const {
    for (int visual = 0; visual < header()->count(); ++visual)
        if (const int column = header()->logicalIndex(visual); !isColumnHidden(column))
            return column;
    return 0;
}

void ReportList::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
    // The base class goes first: it paints the selection background, which would otherwise cover
    // the notice.
    QTreeWidget::drawRow(painter, option, index);
    const QString notice = index.siblingAtColumn(0).data(noticeRole).toString();
    if (notice.isEmpty())
        return;
    const bool selected = selectionModel()->isRowSelected(index.row(), index.parent());
    QRect text = option.rect;
    text.setLeft(columnViewportPosition(firstShownColumn()) +
                 style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 2);
    painter->save();
    painter->setPen(palette().color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(text, int(Qt::AlignLeft | Qt::AlignVCenter), notice);
    painter->restore();
}

void ReportList::sortOnHeaderClicks() {
    header()->setSectionsClickable(true);
    connect(header(), &QHeaderView::sectionClicked, this, [this](int column) {
        // Compares with the previous column before that is overwritten. Clicks on columns 2, 2, 2,
        // 3 sort ascending, descending, ascending, ascending. Call sortOnHeaderClicks once per
        // list, since a second connection would flip the order twice per click.
        sortOrder_ = column == sortColumn_ && sortOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder
                                                                               : Qt::AscendingOrder;
        sortColumn_ = column;
        sortItems(column, sortOrder_);
    });
}

void ReportList::setStretchColumn(int column) {
    for (int i = 0; i < columnCount(); ++i)
        header()->setSectionResizeMode(i, i == column ? QHeaderView::Stretch : QHeaderView::Interactive);
}

void ReportList::fitColumnsToCells() {
    for (int i = 0; i < columnCount(); ++i) {
        if (isColumnHidden(i) || header()->sectionResizeMode(i) == QHeaderView::Stretch)
            continue;
        resizeColumnToContents(i);
        // With a floor of 80, cells needing 60 leave the column at 80 and cells needing 120 widen
        // it to 120.
        if (columnWidth(i) < widths_[i])
            setColumnWidth(i, widths_[i]);
    }
}

// The comparison is exact and case-sensitive. An empty text matches the first row whose cell is
// empty, a notice row included.
QTreeWidgetItem* ReportList::findRow(int column, const QString& text) const {
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (topLevelItem(i)->text(column) == text)
            return topLevelItem(i);
    return nullptr;
}

bool ReportList::selectRow(int column, const QString& text) {
    QTreeWidgetItem* item = findRow(column, text);
    if (!item)
        return false;
    setCurrentItem(item);
    scrollToItem(item);
    return true;
}

QString ReportList::currentCell(int column) const {
    return currentItem() ? currentItem()->text(column) : QString();
}

} // namespace pantrio
