/*
 * Carries a command line from its words to an exit status. run answers the program's own help and
 * version, finds the verb and hands the rest to parse, which checks it against the verb's operands
 * and options and makes the Arguments the command's run receives. Errors travel as exceptions: a
 * UsageError, from parse or from the command itself, ends as status 2 with a pointer to the verb's
 * --help, a StoreError as status 1. roleMap is there for a command to call from its run.
 */
#include "CommandLine.h"

#include "CliOutput.h"
#include "Version.h"
#include "store/StoreError.h"

#include <QTextStream>

namespace pantrio::cli {

namespace {

bool asksForHelp(const QString& arg) {
    return arg == QLatin1String("--help") || arg == QLatin1String("-h");
}

const Option* optionNamed(const Command& command, const QString& name) {
    for (const Option& option : command.options)
        if (option.name == name)
            return &option;
    return nullptr;
}

// Three choices read "csv, json or pdf"; a single one stands alone and none gives an empty string.
QString orList(const QStringList& choices) {
    return choices.size() < 2 ? choices.join(QString())
                              : choices.mid(0, choices.size() - 1).join(QStringLiteral(", ")) +
                                    QStringLiteral(" or ") + choices.last();
}

} // namespace

Arguments parse(const Command& command, const QStringList& args) {
    Arguments given;
    bool operandsOnly = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        // A lone - is an operand, and so is everything after --, even a word that begins with a
        // dash.
        if (operandsOnly || !arg.startsWith(u'-') || arg == QLatin1String("-")) {
            if (given.operands.size() == command.operands.size())
                throw UsageError{QStringLiteral("unexpected argument %1").arg(arg)};
            given.operands << arg;
            continue;
        }
        if (arg == QLatin1String("--")) {
            operandsOnly = true;
            continue;
        }
        const qsizetype equals = arg.indexOf(u'=');
        // In --menu=Lunch the sign is at 6, so mid(2, 4) gives menu; without a sign the length -1
        // takes the rest. A word with a single dash, such as -x, is not looked up and ends as an
        // unknown option.
        const QString name = arg.mid(2, equals < 0 ? -1 : equals - 2);
        const Option* option = arg.startsWith(QLatin1String("--")) ? optionNamed(command, name) : nullptr;
        if (!option)
            throw UsageError{QStringLiteral("unknown option %1").arg(equals < 0 ? arg : arg.left(equals))};
        if (given.has(name))
            throw UsageError{QStringLiteral("--%1 is given twice").arg(name)};
        if (!option->takesValue) {
            if (equals >= 0)
                throw UsageError{QStringLiteral("--%1 takes no value").arg(name)};
            given.options.insert(name, QString());
            continue;
        }
        QString value;
        // The next word becomes the value whatever it looks like, and ++i keeps the loop from
        // reading it again. A missing word and --menu= both leave the value empty, which is
        // refused below.
        if (equals >= 0)
            value = arg.mid(equals + 1);
        else if (i + 1 < args.size())
            value = args[++i];
        if (value.isEmpty())
            throw UsageError{QStringLiteral("--%1 needs a value").arg(name)};
        if (!option->choices.isEmpty() && !option->choices.contains(value))
            throw UsageError{
                QStringLiteral("--%1 takes %2, not \"%3\"").arg(name, orList(option->choices), value)};
        given.options.insert(name, value);
    }
    // The number of operands given is also the index of the first one absent: with only DIR given
    // out of DIR and FILE, index 1 names FILE.
    if (given.operands.size() < command.required)
        throw UsageError{QStringLiteral("%1 is missing").arg(command.operands[given.operands.size()])};
    return given;
}

int run(const QList<Command>& commands, const QStringList& args, const QString& usage) {
    if (args.isEmpty()) {
        QTextStream(stderr) << usage;
        return NotUnderstood;
    }
    if (asksForHelp(args[0]))
        return printUsage(usage);
    if (args[0] == QLatin1String("--version"))
        return printUsage(QStringLiteral("pantrio-cli %1.%2.%3\n")
                              .arg(version::major)
                              .arg(version::minor)
                              .arg(version::revision));
    const auto command =
        std::find_if(commands.begin(), commands.end(), [&](const Command& c) { return c.verb == args[0]; });
    if (command == commands.end()) {
        fail(QStringLiteral("unknown command %1; see pantrio-cli --help").arg(args[0]));
        return NotUnderstood;
    }
    const QStringList rest = args.mid(1);
    // Help is looked for only ahead of --, so an operand called --help can still be given after
    // it. It is answered before parse, and so wins over any mistake in the other arguments.
    const qsizetype end = rest.indexOf(QStringLiteral("--"));
    if (std::any_of(rest.begin(), end < 0 ? rest.end() : rest.begin() + end, asksForHelp))
        return printUsage(command->usage);
    try {
        return command->run(parse(*command, rest));
    } catch (const UsageError& error) {
        QString text = error.text;
        // The sentence goes on with a semicolon, so a full stop at the end of the text is dropped.
        if (text.endsWith(u'.'))
            text.chop(1);
        fail(QStringLiteral("%1; see pantrio-cli %2 --help").arg(text, command->verb));
        return NotUnderstood;
    } catch (const StoreError& error) {
        fail(error.text());
        return Failed;
    }
}

QList<QPair<QString, QString>> roleMap(const QString& text, const QStringList& roles) {
    QList<QPair<QString, QString>> map; // role, heading
    for (const QString& pair : text.split(u',')) {
        // Only the first sign splits the pair: price=A=B gives the heading A=B. A heading with a
        // comma cannot be given, since the commas have already separated the pairs.
        const qsizetype equals = pair.indexOf(u'=');
        const QString role = pair.left(equals).trimmed();
        if (equals < 0 || !roles.contains(role)) {
            QStringList named = roles;
            const QString last = named.takeLast();
            throw UsageError{
                QStringLiteral("--map takes ROLE=HEADING pairs with a ROLE of %1 or %2, not \"%3\"")
                    .arg(named.join(QStringLiteral(", ")), last, pair)};
        }
        map.append({role, pair.mid(equals + 1).trimmed()});
    }
    return map;
}

} // namespace pantrio::cli
