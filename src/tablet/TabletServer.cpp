/*
 * Serves the station pages to paired tablets over HTTP or HTTPS. Requests from the base class go
 * through answer(), which lets /pair by, turns away a request without an admitted token and passes
 * the rest to page(), where path and method choose what to show or write. Pages and pictures draw
 * on one database connection, which kitchen() opens when it is first needed and answer() drops
 * when the store fails. Saved forms end in a redirect, so that reloading the page that follows
 * does not send the form again.
 */
#include "tablet/TabletServer.h"

#include "app/DataPaths.h"
#include "costing/StockCounts.h"
#include "format/NumberText.h"
#include "records/RecordFiles.h"
#include "records/StationLists.h"
#include "store/Database.h"
#include "store/StoreError.h"
#include "tablet/TabletAccess.h"
#include "tablet/TabletPages.h"

#include <QFile>
#include <QHash>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QHttpServerResponse>
#include <QRegularExpression>
#include <QSslServer>
#include <QStringList>
#include <QTcpServer>
#include <QUrlQuery>

namespace pantrio {

namespace {

using Status = QHttpServerResponder::StatusCode;

QHttpServerResponse html(const QByteArray& body, Status status = Status::Ok) {
    QHttpServerResponse response(QByteArrayLiteral("text/html; charset=utf-8"), body, status);
    // The pages carry their own style and no script; nothing else may come in or frame them.
    response.addHeader(QByteArrayLiteral("Content-Security-Policy"),
                       QByteArrayLiteral("default-src 'none'; style-src 'unsafe-inline'; img-src 'self'; "
                                         "form-action 'self'; frame-ancestors 'none'; base-uri 'none'"));
    response.addHeader(QByteArrayLiteral("X-Content-Type-Options"), QByteArrayLiteral("nosniff"));
    // Nothing of the kitchen's addresses goes elsewhere; a browser still says a form's origin to this
    // server (with no-referrer it says "null", and a write could not be told from a foreign one).
    response.addHeader(QByteArrayLiteral("Referrer-Policy"), QByteArrayLiteral("same-origin"));
    response.addHeader(QByteArrayLiteral("Cache-Control"), QByteArrayLiteral("no-store"));
    return response;
}

QHttpServerResponse redirect(const QString& to) {
    QHttpServerResponse response(Status::SeeOther);
    response.addHeader(QByteArrayLiteral("Location"), to.toUtf8());
    response.addHeader(QByteArrayLiteral("Cache-Control"), QByteArrayLiteral("no-store"));
    return response;
}

// The first cookie of that name wins, and no such cookie gives a null string. Matching the name
// together with its equals sign keeps longer names apart: "a=1; pantrio_tablet=xyz" yields "xyz",
// while "pantrio_tablet2=xyz" is passed over.
QString cookie(const QHttpServerRequest& request, const QByteArray& name) {
    for (const QByteArray& part : request.value(QByteArrayLiteral("Cookie")).split(';')) {
        const QByteArray pair = part.trimmed();
        if (pair.startsWith(name + '='))
            return QString::fromLatin1(pair.mid(name.size() + 1));
    }
    return {};
}

QUrlQuery form(const QHttpServerRequest& request) {
    // A form posts its fields as a query, with + for a space.
    QByteArray body = request.body();
    // This has to come before the percent-decoding, which happens when a field is read: a plus the
    // cook typed arrives as %2B and so stays a plus, while "dry+store" becomes "dry store".
    body.replace('+', ' ');
    return QUrlQuery(QString::fromUtf8(body));
}

QString field(const QUrlQuery& query, const QString& name) {
    return query.queryItemValue(name, QUrl::FullyDecoded);
}

// A number as a cook types it: 2, 2.5 or 2,5.
std::optional<double> number(QString text) {
    text = text.trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok && std::isfinite(value) ? std::optional(value) : std::nullopt;
}

std::optional<qint64> key(const QString& text) {
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

// A write must come from a page of this server: a browser says where a form came from.
bool fromOwnPage(const QHttpServerRequest& request) {
    const QByteArray origin = request.value(QByteArrayLiteral("Origin"));
    if (origin.isEmpty() || origin == "null")
        return origin.isEmpty();
    // The request's address is made of the Host it named.
    return QUrl(QString::fromLatin1(origin)).authority() == request.url().authority();
}

} // namespace

// Neither opens the kitchen nor listens yet. `access` is held by reference, so it has to outlive
// the server.
TabletServer::TabletServer(QString kitchenPath, QString dataPath, TabletAccess& access, QObject* parent)
    : QAbstractHttpServer(parent)
    , kitchenPath_(std::move(kitchenPath))
    , dataPath_(std::move(dataPath))
    , access_(access) {}

// Defined here, where Database is a complete type: the header only declares it, and the unique_ptr
// needs the whole type to delete it.
TabletServer::~TabletServer() = default;

quint16 TabletServer::start(const QHostAddress& address, quint16 port,
                            const std::optional<TabletCertificate>& certificate) {
    if (!certificate && !address.isLoopback())
        throw StoreError(
            QStringLiteral("The tablet server speaks HTTPS beyond this computer, and has no certificate "
                           "to speak it with."));
    QTcpServer* server = nullptr;
    if (certificate) {
        auto* secure = new QSslServer(this);
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setLocalCertificate(certificate->certificate);
        configuration.setPrivateKey(certificate->key);
        configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
        configuration.setProtocol(QSsl::TlsV1_2OrLater);
        secure->setSslConfiguration(configuration);
        server = secure;
    } else {
        server = new QTcpServer(this);
    }
    if (!server->listen(address, port)) {
        // The reason is copied out before the server that holds it is deleted. Without the delete,
        // a failed attempt would stay behind as a child of this object.
        const QString reason = server->errorString();
        delete server;
        throw StoreError(QStringLiteral("The tablet server cannot listen on %1 port %2: %3")
                             .arg(address.toString())
                             .arg(port)
                             .arg(reason));
    }
    bind(server);
    return server->serverPort();
}

// True tells the base class that the request is dealt with, error pages included, so it does not
// go on to missingHandler().
bool TabletServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
    answer(request).write(makeResponder(request, socket));
    return true;
}

void TabletServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) {
    html(TabletPages::notFound(), Status::NotFound).write(makeResponder(request, socket));
}

Database& TabletServer::kitchen() {
    // If open() throws, kitchen_ stays empty and the next call tries again. The reference returned
    // is good only until answer() resets the connection, so it must not be kept beyond the
    // request.
    if (!kitchen_)
        kitchen_ = std::make_unique<Database>(Database::open(kitchenPath_));
    return *kitchen_;
}

// The order matters: /pair is let through before the token check, as a tablet without a token
// could not otherwise get one, and the check stands before page(), so that an unpaired tablet does
// not cause the kitchen to be opened.
QHttpServerResponse TabletServer::answer(const QHttpServerRequest& request) {
    try {
        if (request.url().path() == QLatin1String("/pair"))
            return pair(request);
        if (!access_.admits(cookie(request, cookieName)))
            return html(TabletPages::pairing(), Status::Unauthorized);
        return page(request);
    } catch (const StoreError& e) {
        // The next request opens the kitchen afresh: the server may have come back.
        kitchen_.reset();
        return html(QStringLiteral(
                        "<!DOCTYPE html><html lang=\"en\"><head><meta charset=\"utf-8\"><title>The kitchen "
                        "cannot be read - Pantrio</title></head><body><h1>The kitchen cannot be read</h1>"
                        "<p>%1</p></body></html>")
                        .arg(e.text().toHtmlEscaped())
                        .toUtf8(),
                    Status::ServiceUnavailable);
    }
}

QHttpServerResponse TabletServer::pair(const QHttpServerRequest& request) {
    if (request.method() != QHttpServerRequest::Method::Post)
        return html(TabletPages::pairing(), Status::Unauthorized);
    if (!fromOwnPage(request))
        return html(TabletPages::pairing(), Status::Forbidden);
    // The User-Agent is the sender's own text, so it is cut to 120 characters. Passing both values
    // to one arg() call keeps a "%2" inside it from being taken for the place of the address.
    const QString label =
        QStringLiteral("%1 from %2")
            .arg(QString::fromUtf8(request.value(QByteArrayLiteral("User-Agent"))).left(120),
                 request.remoteAddress().toString());
    const std::optional<QString> token = access_.pair(field(form(request), QStringLiteral("code")), label);
    if (!token)
        return html(
            TabletPages::pairing(QStringLiteral("That code is wrong, spent or too old. Ask for a new one "
                                                "at the office computer.")),
            Status::Unauthorized);
    QHttpServerResponse response = redirect(QStringLiteral("/"));
    // The type of the bound server tells whether this is HTTPS. Secure is added only then, since a
    // browser may drop such a cookie when it comes over plain HTTP, and the pairing would be lost.
    // Max-Age is in seconds: 365 days of 86400.
    const bool secure = !servers().isEmpty() && qobject_cast<QSslServer*>(servers().first());
    response.addHeader(
        QByteArrayLiteral("Set-Cookie"),
        QStringLiteral("%1=%2; Path=/; Max-Age=31536000; HttpOnly; SameSite=Strict%3")
            .arg(QLatin1String(cookieName), *token, secure ? QStringLiteral("; Secure") : QString())
            .toLatin1());
    return response;
}

QHttpServerResponse TabletServer::picture(qint64 recipe) {
    static const QHash<QString, QByteArray> types{{"jpg", "image/jpeg"}, {"jpeg", "image/jpeg"},
                                                  {"png", "image/png"},  {"gif", "image/gif"},
                                                  {"bmp", "image/bmp"},  {"webp", "image/webp"}};
    const QString name = RecordFiles::storedName(kitchen(), RecordFile::picture(RecordKind::Recipe), recipe);
    // In lower case and without its dot, ".JPG" looks up "jpg" and gives image/jpeg. An extension
    // not in the table gives an empty type, which ends in a 404 before any file is opened.
    const QByteArray type = types.value(RecordFiles::extension(name).toLower().remove(QLatin1Char('.')));
    if (type.isEmpty())
        return html(TabletPages::notFound(), Status::NotFound);
    // Only a file in the data directory: a name that reaches out is none.
    const std::optional<QString> path = DataPaths::fileInside(dataPath_, name);
    QFile file(path.value_or(QString()));
    if (!path || !file.open(QIODevice::ReadOnly))
        return html(TabletPages::notFound(), Status::NotFound);
    QHttpServerResponse response(type, file.readAll());
    response.addHeader(QByteArrayLiteral("X-Content-Type-Options"), QByteArrayLiteral("nosniff"));
    response.addHeader(QByteArrayLiteral("Cache-Control"), QByteArrayLiteral("no-store"));
    return response;
}

QHttpServerResponse TabletServer::page(const QHttpServerRequest& request) {
    const QString path = request.url().path();
    const QUrlQuery query = request.query();
    const bool posted = request.method() == QHttpServerRequest::Method::Post;
    // Stands before the routes, so that a new POST route is covered without a check of its own.
    if (posted && !fromOwnPage(request))
        return html(TabletPages::notFound(), Status::Forbidden);
    // Anchored at both ends, so "/recipe/12/picture" does not match here and is left to the
    // pattern below; "/recipe/12" captures "recipe" and "12". Digits too many for 64 bits convert
    // to 0 further down.
    static const QRegularExpression numbered(QStringLiteral("^/(recipe|menu)/(\\d+)$"));
    const QRegularExpressionMatch match = numbered.match(path);
    static const QRegularExpression pictured(QStringLiteral("^/recipe/(\\d+)/picture$"));
    if (const QRegularExpressionMatch shown = pictured.match(path); !posted && shown.hasMatch())
        return picture(shown.captured(1).toLongLong());
    if (!posted && (path == QLatin1String("/") || path.isEmpty()))
        return html(TabletPages::home());
    if (!posted && path == QLatin1String("/recipes"))
        return html(TabletPages::recipes(kitchen(), field(query, "q"), field(query, "chapter")));
    if (!posted && match.hasMatch() && match.captured(1) == QLatin1String("recipe")) {
        const std::optional<QByteArray> shown =
            TabletPages::recipe(kitchen(), match.captured(2).toLongLong(), number(field(query, "factor")),
                                number(field(query, "yield")));
        return shown ? html(*shown) : html(TabletPages::notFound(), Status::NotFound);
    }
    if (!posted && match.hasMatch()) {
        const std::optional<QByteArray> shown = TabletPages::menu(kitchen(), match.captured(2).toLongLong());
        return shown ? html(*shown) : html(TabletPages::notFound(), Status::NotFound);
    }
    if (!posted && path == QLatin1String("/prep"))
        return html(TabletPages::prep(kitchen(), key(field(query, "menu")), QDate::currentDate()));
    if (posted && path == QLatin1String("/prep/done")) {
        const QUrlQuery sent = form(request);
        // Without a usable task nothing is written, but the cook still lands on the prep page.
        // Only "done=1" ticks; a missing field or another value unticks.
        if (const std::optional<qint64> task = key(field(sent, "task")))
            StationLists::setDone(kitchen(), *task, QDate::currentDate(),
                                  field(sent, "done") == QLatin1String("1"));
        const std::optional<qint64> menu = key(field(sent, "menu"));
        return redirect(menu ? QStringLiteral("/prep?menu=%1").arg(*menu) : QStringLiteral("/prep"));
    }
    if (!posted && path == QLatin1String("/menus"))
        return html(TabletPages::menus(kitchen()));
    if (!posted && path == QLatin1String("/counts")) {
        // No section field and an empty one are different requests: "/counts" passes no value,
        // "/counts?section=" an empty string.
        const std::optional<QString> section =
            query.hasQueryItem("section") ? std::optional(field(query, "section")) : std::nullopt;
        const QString saved = field(query, "saved");
        return html(TabletPages::counts(
            kitchen(), section,
            saved.isEmpty() ? QString() : NumberText::counted(saved.toInt(), "count", "counts") + " saved."));
    }
    if (posted && path == QLatin1String("/counts")) {
        const QUrlQuery sent = form(request);
        QList<QPair<qint64, std::optional<double>>> counts;
        QHash<qint64, QString> refused; // by item, as typed
        // Each box is a field named by its item: "count-42" loses its six-character prefix and
        // gives item 42. Other fields, such as `section`, and names with no whole number after the
        // prefix are passed over.
        for (const auto& [name, value] : sent.queryItems(QUrl::FullyDecoded)) {
            if (!name.startsWith(QLatin1String("count-")))
                continue;
            const std::optional<qint64> item = key(name.mid(6));
            if (!item)
                continue;
            // An empty box empties the count; a count is taken as a count sheet's is, and a box that
            // holds none is left as it was, and said.
            if (value.trimmed().isEmpty()) {
                counts.append({*item, std::nullopt});
                continue;
            }
            // Works on a copy, since replace() changes a string in place and the refusal message
            // quotes the entry as the cook typed it.
            const StockCounts::TypedCount typed = StockCounts::countFrom(QString(value).replace(u',', u'.'));
            if (typed.count)
                counts.append({*item, typed.count});
            else
                refused.insert(*item, value.trimmed());
        }
        // The good counts are written before the refused ones are reported, so one bad box does
        // not cost the cook the rest of the sheet.
        const int saved = StationLists::setCounts(kitchen(), counts);
        const QString section = field(sent, "section");
        if (refused.isEmpty())
            return redirect(QStringLiteral("/counts?section=%1&saved=%2")
                                .arg(QString::fromUtf8(QUrl::toPercentEncoding(section)))
                                .arg(saved));
        QStringList notKept;
        for (const StationLists::CountEntry& entry : StationLists::countsIn(kitchen(), section))
            if (const auto typed = refused.constFind(entry.key); typed != refused.cend())
                notKept << QStringLiteral("%1 (\"%2\")").arg(entry.name, *typed);
        // Names were found only for the refused items of the section shown. The others are merely
        // counted: with 3 refused and 2 of them named, 1 is reported as being elsewhere.
        if (const qsizetype elsewhere = refused.size() - notKept.size(); elsewhere > 0)
            notKept << NumberText::counted(double(elsewhere), "item of another section",
                                           "items of other sections");
        // Answered directly and not by a redirect, as the refused entries are known only within
        // this request.
        return html(TabletPages::counts(kitchen(), section,
                                        NumberText::counted(saved, "count", "counts") +
                                            QStringLiteral(" saved. Not kept, as no number of 0 or more: %1.")
                                                .arg(notKept.join(QStringLiteral(", ")))),
                    Status::UnprocessableEntity);
    }
    return html(TabletPages::notFound(), Status::NotFound);
}

} // namespace pantrio
