#include "costing/CostExport.h"

#include "costing/RecipeCosting.h"
#include "store/Database.h"
#include "store/Statement.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTextStream>

#include <cmath>

namespace pantrio::CostExport {

namespace {

// A row's cells: text, or a number, or nothing.
using Cells = QList<QVariant>;

QVariant number(const std::optional<double>& value) {
    return value ? QVariant(*value) : QVariant();
}

Cells cellsOf(qint64 key, const QString& name, const QString& chapter, const RecipeTerms& terms,
              const FoodCostSummary& summary) {
    return {QVariant(key),
            name,
            chapter,
            number(terms.yieldQuantity),
            terms.yieldUnit,
            number(summary.batchTotal),
            number(summary.costPerYieldUnit),
            number(summary.foodCost),
            number(terms.sellingPrice),
            number(terms.desiredFoodCost),
            number(summary.requiredSellingPrice)};
}

// Nothing for a figure that is not finite: JSON has no word for it and a spreadsheet would misread it.
QString plainNumber(double value) {
    return std::isfinite(value) ? QString::number(value, 'g', QLocale::FloatingPointShortest) : QString();
}

QString jsonText(const QString& text) {
    const QByteArray quoted = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(quoted.mid(1, quoted.size() - 2));
}

QString jsonCell(const QVariant& cell) {
    if (cell.isNull())
        return QStringLiteral("null");
    if (cell.typeId() == QMetaType::Double) {
        const QString text = plainNumber(cell.toDouble());
        return text.isEmpty() ? QStringLiteral("null") : text;
    }
    if (cell.typeId() == QMetaType::LongLong)
        return QString::number(cell.toLongLong());
    return jsonText(cell.toString());
}

QString csvCell(const QVariant& cell) {
    if (cell.isNull())
        return {};
    if (cell.typeId() == QMetaType::Double)
        return plainNumber(cell.toDouble());
    QString text = cell.toString();
    if (text.contains(',') || text.contains('"') || text.contains('\n') || text.contains('\r'))
        text = '"' + text.replace('"', "\"\"") + '"';
    return text;
}

class RowWriter {
public:
    RowWriter(QTextStream& out, Format format)
        : out_(out)
        , format_(format)
        , names_(columns()) {
        if (format_ == Format::Csv)
            out_ << names_.join(',') << '\n';
        else
            out_ << '[';
    }

    void write(const Cells& cells) {
        if (format_ == Format::Csv) {
            for (qsizetype i = 0; i < cells.size(); ++i)
                out_ << (i ? "," : "") << csvCell(cells[i]);
            out_ << '\n';
            return;
        }
        // Written by hand: a JSON object from Qt would put the keys in alphabetical order.
        out_ << (rows_ == 0 ? "\n" : ",\n") << "  {";
        for (qsizetype i = 0; i < cells.size(); ++i)
            out_ << (i ? ", " : "") << jsonText(names_[i]) << ": " << jsonCell(cells[i]);
        out_ << '}';
        ++rows_;
    }

    void finish() {
        if (format_ == Format::Json)
            out_ << "\n]\n";
    }

private:
    QTextStream& out_;
    Format format_;
    QStringList names_;
    qint64 rows_ = 0;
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

void write(Database& db, QTextStream& out, Format format) {
    // One pass: each recipe by name with the cost terms of its lines in their own order (so the sums
    // come out as the tab's do), summarized when the next recipe begins. Lines whose item is gone
    // are not costed, as on the tab.
    Statement rows = db.prepare(
        "SELECT Recipe.ID_Recipe, Recipe.Name, Recipe.Chapter, Recipe.YieldQuantity, Recipe.YieldUnit, "
        "Recipe.SalesPrice, Recipe.TargetFoodCost, Inventory.ID_Inventory, FoodCost.Quantity, "
        "Inventory.Price, LineUnit.Multiple, PriceUnit.Multiple "
        "FROM Recipe LEFT JOIN FoodCost ON FoodCost.Recipe_ID = Recipe.ID_Recipe "
        "LEFT JOIN Inventory ON FoodCost.Inventory_ID = Inventory.ID_Inventory "
        "LEFT JOIN Conversion AS LineUnit ON FoodCost.Conversion_ID = LineUnit.ID_Conversion "
        "LEFT JOIN Conversion AS PriceUnit ON Inventory.Conversion_ID = PriceUnit.ID_Conversion "
        "ORDER BY Recipe.Name, Recipe.ID_Recipe, FoodCost.Sort, FoodCost.ID_FoodCost");
    RowWriter writer(out, format);
    std::optional<qint64> current;
    QString name;
    QString chapter;
    RecipeTerms terms;
    RecipeBatch batch;
    const auto flush = [&] {
        if (current)
            writer.write(cellsOf(*current, name, chapter, terms, RecipeCosting::summarize(batch, terms)));
    };
    while (rows.step()) {
        const qint64 key = rows.integer(0);
        if (key != current) {
            flush();
            if (out.status() != QTextStream::Ok)
                return; // the output has failed: the caller reports it
            current = key;
            name = rows.text(1);
            chapter = rows.text(2);
            terms = {rows.optionalReal(3), rows.text(4), rows.optionalReal(5), rows.optionalReal(6)};
            batch = {};
        }
        if (rows.isNull(7)) // no line, or a line whose item is gone
            continue;
        batch.hasLines = true;
        batch.sum.add(
            {rows.optionalReal(8), rows.optionalReal(9), rows.optionalReal(10), rows.optionalReal(11)});
    }
    flush();
    writer.finish();
}

} // namespace pantrio::CostExport
