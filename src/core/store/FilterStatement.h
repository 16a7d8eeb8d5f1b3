#pragma once

#include <QString>

namespace pantrio {

// A window's filter statement: its base query ("SELECT * FROM Recipe WHERE ID_Recipe is not null ")
// followed by one condition per filled filter box, in the window's order. With the Or method the
// first condition joins with AND and every later one with OR; since the base condition holds for
// every row, the statement then selects the rows that match any condition.
class FilterStatement {
public:
    enum class Method { And, Or };

    FilterStatement(QString baseQuery, Method method = Method::And);

    // `expression` is a column (or mdy(Date) for a date's m/d/yyyy text); empty text adds nothing.
    void addContaining(const QString& expression, const QString& text);
    void addEquals(const QString& expression, qint64 value);
    // The same text, whatever its case.
    void addSameText(const QString& expression, const QString& text);
    // A condition whose values are quoted into it already.
    void addCondition(const QString& condition);

    bool hasConditions() const { return conditions_ > 0; }
    QString text() const { return text_; }

private:
    QString joiner();

    QString text_;
    Method method_;
    int conditions_ = 0;
};

} // namespace pantrio
