#include "store/ServerConnection.h"

#include "store/LibPq.h"
#include "store/Schema.h"
#include "store/ServerRoles.h"
#include "store/ServerSql.h"
#include "store/StoreError.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace pantrio {

namespace {

const LibPq& pq() {
    return LibPq::loaded();
}

// The kitchen's one writer lock among the server's advisory locks.
constexpr qint64 writerLock = 0x50616e7472696fLL; // "Pantrio"

// The server's type numbers for what comes back as numbers or bytes; everything else reads as text.
enum : Oid {
    boolOid = 16,
    byteaOid = 17,
    int8Oid = 20,
    int2Oid = 21,
    int4Oid = 23,
    oidOid = 26,
    float4Oid = 700,
    float8Oid = 701,
    numericOid = 1700,
};

QString messageOf(const PGresult* result) {
    const char* primary = pq().resultErrorField(result, PG_DIAG_MESSAGE_PRIMARY);
    return QString::fromUtf8(primary ? primary : pq().resultErrorMessage(result)).trimmed();
}

// A result that the command succeeded, handed back to the caller; otherwise the failure is noted and
// thrown.
PGresult* require(ServerConnection& connection, PGresult* result, const QByteArray& sql) {
    const ExecStatusType status = pq().resultStatus(result);
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
        connection.noteChanges(QByteArray(pq().cmdTuples(result)).toInt());
        return result;
    }
    const char* state = result ? pq().resultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    connection.noteFailure(
        state ? QByteArray(state) : QByteArray(),
        result ? messageOf(result) : QString::fromUtf8(pq().errorMessage(connection.handle())), sql);
    pq().clear(result);
    throw connection.failure();
}

QByteArray doubleText(double value) {
    if (std::isnan(value))
        return QByteArrayLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QByteArrayLiteral("Infinity") : QByteArrayLiteral("-Infinity");
    return QByteArray::number(value, 'g', 17);
}

// The tables' column names by their lower case, for a SELECT * that names none.
const QHash<QString, QString>& declaredSpellings() {
    static const QHash<QString, QString> spellings = [] {
        QHash<QString, QString> names;
        for (const Schema::Table& table : Schema::kitchenTables())
            for (const Schema::Field& field : table.fields)
                names.insert(field.name.toLower(), field.name);
        return names;
    }();
    return spellings;
}

class ServerCursor : public Cursor {
public:
    ServerCursor(ServerConnection& connection, const QString& sql)
        : connection_(connection) {
        const ServerSql::Translation translation = ServerSql::translated(sql);
        sql_ = translation.text.toUtf8();
        spellings_ = translation.spellings;
        if (sql_.trimmed().isEmpty())
            throw StoreError(QStringLiteral("The statement is empty."));
        parameters_.resize(std::size_t(translation.parameters));
    }
    ~ServerCursor() override { pq().clear(result_); }
    ServerCursor(const ServerCursor&) = delete;
    ServerCursor& operator=(const ServerCursor&) = delete;

    void bind(int index, const QVariant& value) override {
        if (index < 1 || std::size_t(index) > parameters_.size())
            throw StoreError(QStringLiteral("column index out of range"));
        Parameter& p = parameters_[std::size_t(index - 1)];
        p = {};
        if (value.isNull())
            return;
        switch (value.typeId()) {
        case QMetaType::Bool:
            // Yes/no flags are stored as -1/0.
            p = {value.toBool() ? QByteArrayLiteral("-1") : QByteArrayLiteral("0"), int8Oid, 0};
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            p = {QByteArray::number(value.toLongLong()), int8Oid, 0};
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            p = {doubleText(value.toDouble()), float8Oid, 0};
            break;
        case QMetaType::QByteArray:
            p = {value.toByteArray(), byteaOid, 1};
            break;
        default:
            // Of no stated type: the server takes it as whatever its place in the statement needs.
            p = {value.toString().toUtf8(), 0, 0};
        }
    }

    bool step() override {
        if (!result_)
            run();
        return ++row_ < pq().ntuples(result_);
    }

    void reset() override {
        pq().clear(result_);
        result_ = nullptr;
        row_ = -1;
    }

    int columnCount() const override { return pq().nfields(described()); }

    // As the program spells it: in its statement, else in the tables' declarations.
    QString columnName(int column) const override {
        const QString name = QString::fromUtf8(pq().fname(described(), column));
        const auto spelt = spellings_.constFind(name);
        if (spelt != spellings_.constEnd())
            return *spelt;
        return declaredSpellings().value(name, name);
    }

    QVariant value(int column) const override {
        if (isNull(column))
            return QVariant();
        switch (pq().ftype(result_, column)) {
        case boolOid:
            return QVariant(qint64(*pq().getvalue(result_, row_, column) == 't' ? 1 : 0));
        case int2Oid:
        case int4Oid:
        case int8Oid:
        case oidOid:
            return QVariant(integer(column));
        case float4Oid:
        case float8Oid:
        case numericOid:
            return QVariant(real(column));
        case byteaOid: {
            std::size_t length = 0;
            unsigned char* bytes = pq().unescapeBytea(
                reinterpret_cast<const unsigned char*>(pq().getvalue(result_, row_, column)), &length);
            const QByteArray copy(reinterpret_cast<const char*>(bytes), qsizetype(length));
            pq().freemem(bytes);
            return QVariant(copy);
        }
        default:
            return QVariant(text(column));
        }
    }

    bool isNull(int column) const override { return !onRow() || pq().getisnull(result_, row_, column); }

    QString text(int column) const override {
        if (isNull(column))
            return QString();
        return QString::fromUtf8(pq().getvalue(result_, row_, column), pq().getlength(result_, row_, column));
    }

    qint64 integer(int column) const override {
        if (isNull(column))
            return 0;
        const char* chars = pq().getvalue(result_, row_, column);
        if (pq().ftype(result_, column) == boolOid)
            return *chars == 't' ? 1 : 0;
        bool ok = false;
        const qint64 whole = QByteArray(chars).toLongLong(&ok);
        return ok ? whole : qint64(real(column));
    }

    double real(int column) const override {
        if (isNull(column))
            return 0;
        const QByteArray chars(pq().getvalue(result_, row_, column));
        bool ok = false;
        const double figure = chars.toDouble(&ok);
        if (ok)
            return figure;
        // How the server writes what is no finite number.
        if (chars == "Infinity")
            return std::numeric_limits<double>::infinity();
        if (chars == "-Infinity")
            return -std::numeric_limits<double>::infinity();
        return chars == "NaN" ? std::numeric_limits<double>::quiet_NaN() : 0;
    }

private:
    struct Parameter {
        std::optional<QByteArray> value; // none: Null
        Oid type = 0;
        int format = 0; // 1: binary
    };

    bool onRow() const { return result_ && row_ >= 0 && row_ < pq().ntuples(result_); }

    void run() {
        std::vector<const char*> values;
        std::vector<int> lengths, formats;
        std::vector<Oid> types;
        for (const Parameter& p : parameters_) {
            values.push_back(p.value ? p.value->constData() : nullptr);
            lengths.push_back(p.value ? int(p.value->size()) : 0);
            formats.push_back(p.format);
            types.push_back(p.type);
        }
        result_ = require(connection_,
                          pq().execParams(connection_.handle(), sql_.constData(), int(parameters_.size()),
                                          types.data(), values.data(), lengths.data(), formats.data(), 0),
                          sql_);
        row_ = -1;
    }

    // The columns of a statement not yet run, as the server describes them.
    const PGresult* described() const {
        if (result_)
            return result_;
        if (!description_) {
            pq().clear(require(
                connection_,
                pq().prepare(connection_.handle(), "", sql_.constData(), int(parameters_.size()), nullptr),
                sql_));
            description_.reset(require(connection_, pq().describePrepared(connection_.handle(), ""), sql_));
        }
        return description_.get();
    }

    struct ResultDeleter {
        void operator()(PGresult* result) const { pq().clear(result); }
    };

    ServerConnection& connection_;
    QByteArray sql_;
    QHash<QString, QString> spellings_;
    std::vector<Parameter> parameters_;
    PGresult* result_ = nullptr;
    int row_ = -1;
    mutable std::unique_ptr<PGresult, ResultDeleter> description_;
};

} // namespace

ServerConnection::ServerConnection(const QString& server)
    : conn_(pq().connectdb(server.toUtf8().constData()))
    , server_(server) {
    if (pq().status(conn_) != CONNECTION_OK) {
        const QString reason = QString::fromUtf8(pq().errorMessage(conn_)).trimmed();
        const bool needsPassword = pq().connectionNeedsPassword(conn_);
        pq().finish(conn_);
        conn_ = nullptr;
        if (needsPassword)
            throw StoreError(
                QStringLiteral("The kitchen server %1 refuses the login: it asks for a password, "
                               "which belongs in the password file (~/.pgpass) or a service file, "
                               "not in the connection.")
                    .arg(described(server)));
        throw StoreError(
            QStringLiteral("The kitchen server %1 cannot be used: %2").arg(described(server), reason));
    }
    pq().setClientEncoding(conn_, "UTF8");
    // The server's notices and warnings ("only superuser can vacuum ...") are no failures: a failure
    // comes back as the statement's error, and is told as such. libpq would print them on stderr,
    // which scripts read as failures.
    pq().setNoticeProcessor(
        conn_, [](void*, const char*) {}, nullptr);
    exec(QStringLiteral("SET client_min_messages TO warning"));
    readRole();
    // A cook reads the kitchen through the views that leave its prices out, under the tables' names.
    if (role_ == KitchenRole::Cook)
        exec(QStringLiteral("SET search_path TO pantrio_cook, public"));
}

void ServerConnection::readRole() {
    PGresult* result = pq().exec(conn_, ServerRoles::roleQuery().toUtf8().constData());
    if (pq().resultStatus(result) == PGRES_TUPLES_OK && pq().ntuples(result) == 1)
        role_ = ServerRoles::roleIn(QString::fromUtf8(pq().getvalue(result, 0, 0)));
    pq().clear(result);
}

ServerConnection::~ServerConnection() {
    pq().finish(conn_);
}

void ServerConnection::exec(const QString& sql) {
    // A change begins by learning the login's role afresh, so that a refusal names the role it has
    // now, not the one it had when the window opened.
    if (sql == beginWriting()) {
        PGresult* begun = require(*this, pq().exec(conn_, sql.toUtf8().constData()), sql.toUtf8());
        if (pq().ntuples(begun) == 1 && pq().nfields(begun) == 2)
            role_ = ServerRoles::roleIn(QString::fromUtf8(pq().getvalue(begun, 0, 1)));
        pq().clear(begun);
        return;
    }
    const QByteArray translated = ServerSql::translated(sql).text.toUtf8();
    PGresult* result = require(*this, pq().exec(conn_, translated.constData()), translated);
    // The server ends a transaction in which a statement failed with a rollback, and says so only in
    // the reply to COMMIT: that is a failure, never a save.
    const bool rolledBack = qstrcmp(pq().cmdStatus(result), "ROLLBACK") == 0 &&
                            sql.trimmed().compare(QStringLiteral("COMMIT"), Qt::CaseInsensitive) == 0;
    pq().clear(result);
    if (rolledBack)
        throw StoreError(QStringLiteral("Nothing was saved: a statement of the change failed, so the server "
                                        "rolled the whole change back."));
}

void ServerConnection::execAsWritten(const QString& sql) {
    const QByteArray text = sql.toUtf8();
    pq().clear(require(*this, pq().exec(conn_, text.constData()), text));
}

std::unique_ptr<Cursor> ServerConnection::prepare(const QString& sql) {
    return std::make_unique<ServerCursor>(*this, sql);
}

qint64 ServerConnection::lastInsertId() {
    // The last key any identity column of this connection gave out, as the file engine's rowid.
    PGresult* result = require(*this, pq().exec(conn_, "SELECT lastval()"), "SELECT lastval()");
    const qint64 key = QByteArray(pq().getvalue(result, 0, 0)).toLongLong();
    pq().clear(result);
    return key;
}

int ServerConnection::changes() const {
    return changes_;
}

bool ServerConnection::inTransaction() const {
    return pq().transactionStatus(conn_) != PQTRANS_IDLE;
}

bool ServerConnection::hasTable(const QString& name) {
    const std::unique_ptr<Cursor> table = prepare(QStringLiteral("SELECT to_regclass(?) IS NOT NULL"));
    table->bind(1, name.toLower());
    return table->step() && table->integer(0) == 1;
}

bool ServerConnection::hasColumn(const QString& table, const QString& column) {
    const std::unique_ptr<Cursor> found = prepare(
        QStringLiteral("SELECT 1 FROM information_schema.columns WHERE table_schema = current_schema() "
                       "AND table_name = ? AND column_name = ?"));
    found->bind(1, table.toLower());
    found->bind(2, column.toLower());
    return found->step();
}

QString ServerConnection::beginWriting() const {
    // Writers take turns, as on the file: a change such as a recalculation is made from what the one
    // before it left, never beside it. Readers do not wait.
    // The wait is bounded as the file's is.
    static const QString begin =
        QStringLiteral("BEGIN; SET LOCAL lock_timeout = '%3s'; SELECT pg_advisory_xact_lock(%1), (%2)")
            .arg(writerLock)
            .arg(ServerRoles::roleQuery())
            .arg(writersPatienceSeconds);
    return begin;
}

void ServerConnection::noteFailure(const QByteArray& state, const QString& message, const QByteArray& sql) {
    failedState_ = state;
    failedMessage_ = message;
    // A read inside a transaction is a part of a change, and is told as the change refused.
    const QByteArray verb = sql.trimmed().left(6).toUpper();
    const bool inChange = pq().transactionStatus(conn_) != PQTRANS_IDLE;
    failedReading_ = !inChange && (verb == "SELECT" || verb.startsWith("WITH"));
    // Outside a transaction the server still answers: the refusal names the role as it is now.
    if (state == "42501" && !inChange)
        readRole();
}

StoreError ServerConnection::failure() const {
    const QString server = described(server_);
    if (pq().status(conn_) == CONNECTION_BAD || failedState_.startsWith("08"))
        return StoreError(QStringLiteral("The connection to the kitchen server %1 was lost: %2")
                              .arg(server, QString::fromUtf8(pq().errorMessage(conn_)).trimmed()));
    if (failedState_ == "53100")
        return StoreError(QStringLiteral("The disk of the kitchen server %1 is full.").arg(server),
                          StoreError::Cause::DiskFull);
    if (failedState_ == "42501" && role_ != KitchenRole::Unrestricted)
        return StoreError(KitchenRoles::refusal(role_, failedReading_, failedMessage_),
                          StoreError::Cause::ReadOnly);
    if (failedState_ == "25006" || failedState_ == "42501")
        return StoreError(
            QStringLiteral("The kitchen database on %1 is read-only: %2").arg(server, failedMessage_),
            StoreError::Cause::ReadOnly);
    if (failedState_ == "55P03" || failedState_ == "40001" || failedState_ == "40P01")
        return StoreError(
            QStringLiteral("The kitchen database on %1 is busy: another terminal is using it.").arg(server),
            StoreError::Cause::Busy);
    return StoreError(failedMessage_);
}

bool ServerConnection::isReadOnly() const {
    PGresult* result = pq().exec(conn_, "SELECT current_setting('transaction_read_only') = 'on' "
                                        "OR NOT has_table_privilege('recipe', 'INSERT')");
    const bool readOnly = pq().resultStatus(result) != PGRES_TUPLES_OK || *pq().getvalue(result, 0, 0) == 't';
    pq().clear(result);
    return readOnly;
}

void ServerConnection::compact() {
    // The server's own compaction: the room of deleted rows made free again, and its statistics of the
    // tables brought up to date. Only the kitchen's own tables: the owner of the kitchen may vacuum
    // those, while the server's catalogs are the superuser's.
    QStringList tables;
    for (const Schema::Table& table : Schema::kitchenTables())
        if (hasTable(table.name)) // an older kitchen may lack a table added since
            tables << QStringLiteral("public.") + table.name.toLower();
    // The server skips a table its login does not own with no more than a warning: that would be told
    // as done when nothing was.
    const std::unique_ptr<Cursor> others =
        prepare(QStringLiteral(
                    "SELECT count(*) FROM pg_class WHERE oid IN (%1) AND NOT pg_has_role(relowner, 'MEMBER')")
                    .arg(QStringLiteral("'") + tables.join(QStringLiteral("'::regclass, '")) +
                         QStringLiteral("'::regclass")));
    if (others->step() && others->integer(0) > 0)
        throw StoreError(QStringLiteral("Only the owner of the kitchen on %1 may compact it; the server also "
                                        "reclaims the room of deleted rows by itself.")
                             .arg(described(server_)),
                         StoreError::Cause::ReadOnly);
    execAsWritten(QStringLiteral("VACUUM (ANALYZE) ") + tables.join(QStringLiteral(", ")));
}

namespace {

// The connection's settings as libpq reads them (a key=value string or a URI), but for those left
// at their defaults; nothing when it cannot be read.
std::optional<QList<QPair<QString, QString>>> settingsOf(const QString& server) {
    char* error = nullptr;
    PQconninfoOption* options = pq().conninfoParse(server.toUtf8().constData(), &error);
    pq().freemem(error);
    if (!options)
        return std::nullopt;
    QList<QPair<QString, QString>> settings;
    for (PQconninfoOption* o = options; o->keyword; ++o)
        if (o->val && *o->val)
            settings.append({QString::fromUtf8(o->keyword), QString::fromUtf8(o->val)});
    pq().conninfoFree(options);
    return settings;
}

} // namespace

QString ServerConnection::described(const QString& server) {
    const auto settings = settingsOf(server);
    if (!settings)
        return QStringLiteral("(a connection that cannot be read)");
    QStringList shown;
    for (const auto& [key, value] : *settings)
        if (key != QLatin1String("password"))
            shown << key + QLatin1Char('=') + value;
    return shown.join(QLatin1Char(' '));
}

bool ServerConnection::namesServer(const QString& location) {
    const QString text = location.trimmed();
    if (text.startsWith(QLatin1String("postgresql://")) || text.startsWith(QLatin1String("postgres://")))
        return true;
    // keyword=value: a lower-case keyword, then "=" (spaces allowed before it).
    const auto afterKeyword = std::find_if(text.begin(), text.end(),
                                           [](QChar c) { return !((c >= u'a' && c <= u'z') || c == u'_'); });
    const auto equals = std::find_if(afterKeyword, text.end(), [](QChar c) { return !c.isSpace(); });
    return afterKeyword != text.begin() && equals != text.end() && *equals == u'=' &&
           settingsOf(text).has_value();
}

bool ServerConnection::holdsPassword(const QString& server) {
    const auto settings = settingsOf(server);
    return settings && std::any_of(settings->begin(), settings->end(),
                                   [](const auto& s) { return s.first == QLatin1String("password"); });
}

} // namespace pantrio
