#pragma once

#include <QHash>
#include <QStringList>

#include <functional>

namespace pantrio::cli {

// An argument a command does not understand; the text names it ("unknown option --formt").
struct UsageError {
    QString text;
};

// One option of a command: `--name VALUE` (or `--name=VALUE`), or a flag `--name` without a value.
struct Option {
    QString name;
    bool takesValue = true;
    QStringList choices = {}; // the values it takes; empty: any but an empty one
};

// What a command was given: its operands in order and its options by name (a flag's value is empty).
struct Arguments {
    QStringList operands;
    QHash<QString, QString> options;

    bool has(const QString& option) const { return options.contains(option); }
    QString value(const QString& option, const QString& otherwise = {}) const {
        return options.value(option, otherwise);
    }
};

// The exit statuses every command keeps; a command says in its usage which it uses.
enum Status { Done = 0, Failed = 1, NotUnderstood = 2, ToReport = 3 };

// The end of the usage of a command that has nothing to report besides what it did.
inline const QString statuses =
    QStringLiteral("Exit status: 0 done, 1 failed (standard error says what was and was not changed),\n"
                   "2 arguments not understood.\n");

// One verb of pantrio-cli.
struct Command {
    QString verb;
    QString usage;          // the whole of its --help, exit statuses included
    QStringList operands;   // as the usage names them: DIR, FILE
    qsizetype required = 0; // how many of them must be given
    QList<Option> options;
    // Throws StoreError for a failure (status 1) and UsageError for a value it cannot take (2).
    std::function<int(const Arguments&)> run;
};

// Splits the arguments after the verb as the command takes them. Throws UsageError.
Arguments parse(const Command& command, const QStringList& args);

// A --map value, "ROLE=HEADING,...": the roles a command's columns take, each with the heading of the
// column that holds it, in the order given. Throws UsageError for a role not among `roles`.
QList<QPair<QString, QString>> roleMap(const QString& text, const QStringList& roles);

// Runs a whole command line (the arguments after the program's name): the program's --help and
// --version, or a verb with its --help, its arguments and its run. Returns the exit status.
int run(const QList<Command>& commands, const QStringList& args, const QString& usage);

} // namespace pantrio::cli
