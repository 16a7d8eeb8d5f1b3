#include "costing/PriceListColumns.h"
#include "costing/PriceListFile.h"
#include "costing/PriceListImport.h"
#include "store/StoreError.h"

#include <QByteArray>

#include <cmath>
#include <cstddef>
#include <cstdint>

// Any bytes as a purveyor's price list: reading ends with a table or a StoreError, every row has its
// line, the columns proposed lie within the header, and every field read as a price is a finite
// number or none.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    pantrio::PriceListTable table;
    try {
        table = pantrio::PriceListFile::read(bytes);
    } catch (const pantrio::StoreError&) {
        return 0;
    }
    if (table.lines.size() != table.rows.size())
        __builtin_trap();
    const pantrio::PriceListColumns columns =
        pantrio::PriceListColumnChoice::proposed(table.header, table.delimiter, table.rows);
    for (int column : {columns.stockNumber, columns.name, columns.price, columns.unit, columns.date})
        if (column >= table.header.size())
            __builtin_trap();
    for (const QStringList& row : table.rows)
        for (const QString& field : row)
            for (bool decimalComma : {false, true})
                if (const std::optional<double> price = pantrio::PriceListImport::number(field, decimalComma);
                    price && !std::isfinite(*price))
                    __builtin_trap();
    return 0;
}
