#include "costing/CostExport.h"

#include "costing/BatchCostFunction.h"
#include "costing/RecipeCosting.h"
#include "store/Database.h"
#include "store/Statement.h"

#include <QIODevice>

#include <charconv>
#include <cmath>

namespace pantrio::CostExport {

namespace {

// A cell: text, a number, or nothing.
struct Cell {
    enum class Kind { Nothing, Text, Number, Key } kind = Kind::Nothing;
    QString text;
    double number = 0;
    qint64 key = 0;

    static Cell of(const std::optional<double>& value) {
        // A figure that is not finite is no figure: JSON has no word for it, a spreadsheet would misread it.
        return value && std::isfinite(*value) ? Cell{Kind::Number, {}, *value, 0} : Cell{};
    }
    static Cell of(const QString& text) { return text.isNull() ? Cell{} : Cell{Kind::Text, text, 0, 0}; }
};

// The shortest text that reads back as the same double.
void appendNumber(QByteArray& line, double value) {
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    line.append(digits, end - digits);
}

void appendJsonText(QByteArray& line, const QString& text) {
    line += '"';
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '"':
            line += "\\\"";
            break;
        case '\\':
            line += "\\\\";
            break;
        case '\n':
            line += "\\n";
            break;
        case '\r':
            line += "\\r";
            break;
        case '\t':
            line += "\\t";
            break;
        default:
            if (c.unicode() < 0x20)
                line += QByteArray("\\u00") + QByteArray::number(c.unicode(), 16).rightJustified(2, '0');
            else
                line += QString(c).toUtf8();
        }
    }
    line += '"';
}

void appendCsvText(QByteArray& line, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    if (!utf8.contains(',') && !utf8.contains('"') && !utf8.contains('\n') && !utf8.contains('\r')) {
        line += utf8;
        return;
    }
    line += '"';
    line += QByteArray(utf8).replace('"', "\"\"");
    line += '"';
}

class RowWriter {
public:
    RowWriter(QIODevice& out, Format format)
        : out_(out)
        , format_(format)
        , names_(columns()) {
        QByteArray head;
        if (format_ == Format::Csv)
            head = names_.join(',').toUtf8() + '\n';
        else
            head = "[";
        put(head);
    }

    bool ok() const { return ok_; }

    void write(const QList<Cell>& cells) {
        line_.clear();
        if (format_ == Format::Json)
            line_ += rows_ == 0 ? "\n  {" : ",\n  {";
        for (qsizetype i = 0; i < cells.size(); ++i) {
            if (format_ == Format::Csv) {
                if (i)
                    line_ += ',';
                appendCell(cells[i]);
            } else {
                // Written by hand: a JSON object from Qt would put the keys in alphabetical order.
                if (i)
                    line_ += ", ";
                appendJsonText(line_, names_[i]);
                line_ += ": ";
                appendCell(cells[i]);
            }
        }
        line_ += format_ == Format::Csv ? "\n" : "}";
        ++rows_;
        put(line_);
    }

    void finish() {
        if (format_ == Format::Json)
            put("\n]\n");
    }

private:
    void put(const QByteArray& bytes) {
        if (ok_ && out_.write(bytes) != bytes.size())
            ok_ = false;
    }
    void appendCell(const Cell& cell) {
        const bool csv = format_ == Format::Csv;
        switch (cell.kind) {
        case Cell::Kind::Nothing:
            if (!csv)
                line_ += "null";
            break;
        case Cell::Kind::Text:
            csv ? appendCsvText(line_, cell.text) : appendJsonText(line_, cell.text);
            break;
        case Cell::Kind::Number:
            appendNumber(line_, cell.number);
            break;
        case Cell::Kind::Key:
            line_ += QByteArray::number(cell.key);
            break;
        }
    }

    QIODevice& out_;
    Format format_;
    QStringList names_;
    QByteArray line_;
    qint64 rows_ = 0;
    bool ok_ = true;
};

} // namespace

QStringList columns() {
    return {"key",
            "name",
            "chapter",
            "yield_quantity",
            "yield_unit",
            "batch_total",
            "cost_per_yield_unit",
            "food_cost",
            "selling_price",
            "desired_food_cost",
            "required_selling_price"};
}

bool write(Database& db, QIODevice& out, Format format) {
    // One grouped query costs every recipe, its lines visited in the order the index stores them;
    // the recipes then come by name. Lines whose item is gone are not costed, as on the tab.
    BatchCostFunction::registerOn(db);
    Statement rows = db.prepare(
        "SELECT Recipe.ID_Recipe, Recipe.Name, Recipe.Chapter, Recipe.YieldQuantity, Recipe.YieldUnit, "
        "Recipe.SalesPrice, Recipe.TargetFoodCost, count(Inventory.ID_Inventory), "
        "batch_cost(Inventory.ID_Inventory, FoodCost.Sort, FoodCost.ID_FoodCost, FoodCost.Quantity, "
        "Inventory.Price, LineUnit.Multiple, PriceUnit.Multiple) "
        "FROM Recipe LEFT JOIN FoodCost ON FoodCost.Recipe_ID = Recipe.ID_Recipe "
        "LEFT JOIN Inventory ON FoodCost.Inventory_ID = Inventory.ID_Inventory "
        "LEFT JOIN Conversion AS LineUnit ON FoodCost.Conversion_ID = LineUnit.ID_Conversion "
        "LEFT JOIN Conversion AS PriceUnit ON Inventory.Conversion_ID = PriceUnit.ID_Conversion "
        "GROUP BY Recipe.ID_Recipe ORDER BY Recipe.Name, Recipe.ID_Recipe");
    RowWriter writer(out, format);
    while (writer.ok() && rows.step()) {
        const RecipeTerms terms{rows.optionalReal(3), rows.text(4), rows.optionalReal(5),
                                rows.optionalReal(6)};
        const bool uncountable = rows.value(8).typeId() == QMetaType::QString;
        const RecipeBatch batch{
            rows.integer(7) > 0,
            BatchSum::made(uncountable ? std::nullopt : rows.optionalReal(8), !uncountable)};
        const FoodCostSummary summary = RecipeCosting::summarize(batch, terms);
        Cell key;
        key.kind = Cell::Kind::Key;
        key.key = rows.integer(0);
        writer.write({key, Cell::of(rows.text(1)), Cell::of(rows.text(2)), Cell::of(terms.yieldQuantity),
                      Cell::of(terms.yieldUnit), Cell::of(summary.batchTotal),
                      Cell::of(summary.costPerYieldUnit), Cell::of(summary.foodCost),
                      Cell::of(terms.sellingPrice), Cell::of(terms.desiredFoodCost),
                      Cell::of(summary.requiredSellingPrice)});
    }
    if (writer.ok())
        writer.finish();
    return writer.ok();
}

} // namespace pantrio::CostExport
