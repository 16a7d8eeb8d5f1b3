#pragma once

#include <QList>
#include <QTreeWidget>

namespace pantrio {

struct ReportColumn {
    QString title;
    int widthTwips = 0;
    bool hidden = false; // keys ride along in hidden columns
    Qt::Alignment alignment = Qt::AlignLeft;
};

// A list view in report mode: titled columns of given widths, whole-row selection, and hidden
// columns that carry the keys of each row so that a row can be found again after a refill.
class ReportList : public QTreeWidget {
    Q_OBJECT
public:
    explicit ReportList(const QList<ReportColumn>& columns, QWidget* parent = nullptr);

    QTreeWidgetItem* addRow(const QStringList& cells);
    // The one row of a list with nothing to show ("No prices for this item"): its text runs across
    // the row from the first column shown, rather than being split over the columns or cut to one.
    // Screen readers read it as the row's text; its cells hold nothing, so no key is read from it.
    QTreeWidgetItem* addNoticeRow(const QString& text);
    // The notice the list shows, or empty when it shows rows.
    QString notice() const;
    // The first row whose `column` holds `text`, or null.
    QTreeWidgetItem* findRow(int column, const QString& text) const;
    // Makes that row current and scrolls to it; false when there is none.
    bool selectRow(int column, const QString& text);
    // The current row's cell, empty when no row is current.
    QString currentCell(int column) const;
    // That column takes the width left over instead of the last one.
    void setStretchColumn(int column);
    // A click on a column's header sorts the rows by that column's text; a second click on the same
    // column reverses them. Until then the rows keep the order they were added in.
    void sortOnHeaderClicks();
    // Widens the shown columns that their cells would overflow; none gets narrower than it was made.
    void fitColumnsToCells();

protected:
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                 const QModelIndex& index) const override;

private:
    int firstShownColumn() const;

    QList<Qt::Alignment> alignments_;
    QList<int> widths_;
    int sortColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};

} // namespace pantrio
