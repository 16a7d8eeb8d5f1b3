#include "costing/PriceListColumns.h"
#include "costing/PriceListFile.h"
#include "costing/PriceListImport.h"
#include "store/StoreError.h"

#include <QByteArray>

#include <cmath>
#include <cstddef>
#include <cstdint>

// Any bytes as a purveyor's price list: reading ends with a table or a StoreError, its rows read
// again are as many as it counted, each on a later line, the columns proposed lie within the header,
// and every field read as a price is a finite number or none.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    pantrio::PriceListTable table;
    try {
        table = pantrio::PriceListFile::read(bytes);
    } catch (const pantrio::StoreError&) {
        return 0;
    }
    const pantrio::PriceListColumns columns = pantrio::PriceListColumnChoice::proposed(table);
    for (int column : {columns.stockNumber, columns.name, columns.price, columns.unit, columns.date})
        if (column >= table.header.size())
            __builtin_trap();
    qsizetype rows = 0;
    int lastLine = 1;
    table.forEachRow([&](const QStringList& row, int line) {
        ++rows;
        if (line <= lastLine)
            __builtin_trap();
        lastLine = line;
        for (const QString& field : row)
            for (bool decimalComma : {false, true})
                if (const std::optional<double> price = pantrio::PriceListImport::number(field, decimalComma);
                    price && !std::isfinite(*price))
                    __builtin_trap();
    });
    if (rows != table.rowCount())
        __builtin_trap();
    return 0;
}
