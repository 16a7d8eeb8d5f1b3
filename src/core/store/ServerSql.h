#pragma once

#include <QHash>
#include <QString>

namespace pantrio {

// The program writes its SQL once, as the file engine reads it; a kitchen server reads it after these
// few mechanical changes, made here and nowhere else:
//   ? and ?N             become $1, $2, … and $N (parameters stay parameters);
//   "Name", [Name]       a quoted name is lower case, as the server keeps the names of our tables;
//   a IS b, a IS NOT b   become IS [NOT] DISTINCT FROM: they compare any values, Nulls included;
//   COLLATE NOCASE/FOLDED go: the server's text columns compare without regard to case already;
//   ifnull(, char(       become coalesce(, chr(;
//   REAL                 becomes double precision, which the file engine's REAL is;
//   temp.T               becomes pg_temp.T;
//   batch_cost(…)        becomes the server's ordered sum of line_figure(…) over each line's usable
//                        share, which needs no call of ours per line;
//   line_cost(…, Y)      becomes the server's line_cost(…) over the line's usable share.
// Text in single quotes is never touched.
namespace ServerSql {

struct Translation {
    QString text;
    int parameters = 0; // how many the statement takes: the highest $N
    // The names the statement spells in capitals, by their lower case, the server's answer.
    QHash<QString, QString> spellings;
};

Translation translated(const QString& sql);

} // namespace ServerSql
} // namespace pantrio
