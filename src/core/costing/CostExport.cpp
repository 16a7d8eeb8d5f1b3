#include "costing/CostExport.h"

#include "store/Database.h"
#include "store/Statement.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTextStream>

namespace pantrio::CostExport {

namespace {

// A row's cells: text, or a number, or nothing.
QList<QVariant> cellsOf(const RecipeCostRow& row) {
    const auto number = [](const std::optional<double>& value) {
        return value ? QVariant(*value) : QVariant();
    };
    return {QVariant(row.key),
            row.name,
            row.chapter,
            number(row.terms.yieldQuantity),
            row.terms.yieldUnit,
            number(row.summary.batchTotal),
            number(row.summary.costPerYieldUnit),
            number(row.summary.foodCost),
            number(row.terms.sellingPrice),
            number(row.terms.desiredFoodCost),
            number(row.summary.requiredSellingPrice)};
}

QString plainNumber(double value) {
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString jsonText(const QString& text) {
    const QByteArray quoted = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(quoted.mid(1, quoted.size() - 2));
}

QString jsonCell(const QVariant& cell) {
    if (cell.isNull())
        return QStringLiteral("null");
    if (cell.typeId() == QMetaType::Double)
        return plainNumber(cell.toDouble());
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

} // namespace

QList<RecipeCostRow> costEveryRecipe(Database& db) {
    const QHash<qint64, RecipeBatch> batches = RecipeLines::batchOfEveryRecipe(db);
    Statement recipes = db.prepare("SELECT ID_Recipe, Name, Chapter, YieldQuantity, YieldUnit, SalesPrice, "
                                   "TargetFoodCost FROM Recipe ORDER BY Name, ID_Recipe");
    QList<RecipeCostRow> rows;
    while (recipes.step()) {
        RecipeCostRow row;
        row.key = recipes.integer(0);
        row.name = recipes.text(1);
        row.chapter = recipes.text(2);
        row.terms = {recipes.optionalReal(3), recipes.text(4), recipes.optionalReal(5),
                     recipes.optionalReal(6)};
        row.summary = RecipeCosting::summarize(batches.value(row.key), row.terms);
        rows.append(row);
    }
    return rows;
}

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

void writeCsv(QTextStream& out, const QList<RecipeCostRow>& rows) {
    out << columns().join(',') << '\n';
    for (const RecipeCostRow& row : rows) {
        QStringList cells;
        for (const QVariant& cell : cellsOf(row))
            cells << csvCell(cell);
        out << cells.join(',') << '\n';
    }
}

void writeJson(QTextStream& out, const QList<RecipeCostRow>& rows) {
    // Written by hand: a JSON object from Qt would put the keys in alphabetical order.
    const QStringList names = columns();
    out << "[";
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const QList<QVariant> cells = cellsOf(rows[r]);
        QStringList members;
        for (qsizetype i = 0; i < names.size(); ++i)
            members << jsonText(names[i]) + ": " + jsonCell(cells[i]);
        out << (r == 0 ? "\n" : ",\n") << "  {" << members.join(", ") << "}";
    }
    out << "\n]\n";
}

} // namespace pantrio::CostExport
