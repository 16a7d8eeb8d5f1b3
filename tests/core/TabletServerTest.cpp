/*
 * Puts real requests to a tablet server on the loopback and checks both its answers and what they
 * leave in the kitchen's tables. The fixture starts the server on the sample kitchen; ask() sends
 * one request and waits for the answer, and pairTablet() trades a fresh code for a cookie that the
 * test's browser then sends by itself. Pages and posts need that cookie, so a test pairs before it
 * asks for them. stored() looks into the kitchen through the test's own connection. The last test
 * uses no fixture and covers certificates and HTTPS.
 */
#include "tablet/TabletServer.h"

#include "store/Database.h"
#include "store/Statement.h"
#include "store/StoreError.h"
#include "tablet/TabletAccess.h"
#include "tablet/TabletCertificate.h"

#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSslConfiguration>
#include <QUrlQuery>
#include <gtest/gtest.h>

#include "core/ScratchKitchen.h"

using namespace pantrio;

namespace {

// The status is 0 when no HTTP answer came, as the reply then has no status code to convert.
struct Answer {
    int status = 0;
    QByteArray body;
    QByteArray cookie;   // Set-Cookie
    QByteArray location; // of a redirect
};

// The sample kitchen served on a port of the loopback, and a browser of its own to ask it over HTTP.
class TabletServerTest : public ::testing::Test, protected ReadyKitchen {
protected:
    // The base is built first, and that fills the paths in state. Port 0 lets the system pick a
    // free port, which start() returns.
    TabletServerTest()
        : access(state.optionsPath)
        , server(state.kitchenPath, state.dataPath, access) {
        port = server.start(QHostAddress::LocalHost, 0);
    }

    // `headers` go with the request as they stand (a page's origin, a cookie of the test's own).
    Answer ask(const QString& path, const QByteArray& form = {}, QNetworkAccessManager* browser = nullptr,
               const QList<QPair<QByteArray, QByteArray>>& headers = {}) {
        QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path)));
        // Redirects are not followed, so a test sees the 303 itself with its Location and cookie.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        for (const auto& [name, value] : headers)
            request.setRawHeader(name, value);
        QNetworkAccessManager& by = browser ? *browser : tablet;
        // A null form means GET; an empty one that is not null would still be posted.
        QNetworkReply* reply = form.isNull() ? by.get(request) : [&] {
            request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
            return by.post(request, form);
        }();
        // The signal comes out of the event loop, not out of get() or post(), so connecting after
        // the request is sent misses nothing.
        QEventLoop wait;
        QObject::connect(reply, &QNetworkReply::finished, &wait, &QEventLoop::quit);
        wait.exec();
        Answer answer{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll(),
                      reply->rawHeader("Set-Cookie"), reply->rawHeader("Location")};
        reply->deleteLater();
        return answer;
    }
    // Pairs the test's browser with a fresh code.
    void pairTablet() {
        const Answer paired = ask("/pair", "code=" + access.newCode().digits.toLatin1());
        ASSERT_EQ(paired.status, 303) << paired.body.toStdString();
    }
    QVariant stored(const QString& sql) {
        Statement row = db.prepare(sql);
        return row.step() ? row.value(0) : QVariant();
    }

    // Keep access ahead of server: the server is built from it, and members are destroyed in
    // reverse, so the server goes first.
    TabletAccess access;
    TabletServer server;
    quint16 port = 0;
    QNetworkAccessManager tablet;
};

TEST_F(TabletServerTest, OnlyAPairedTabletIsAnsweredAndACodePairsOnce) {
    // Even a page that does not exist answers 401 and not 404, so the pairing is looked at before
    // the path.
    for (const char* path : {"/", "/recipes", "/recipe/1", "/prep", "/menus", "/counts", "/no-such-page"})
        EXPECT_EQ(ask(path).status, 401) << path;
    const Answer refused = ask("/recipes");
    EXPECT_TRUE(refused.body.contains("Pairing code")) << "a tablet without a token is offered the pairing";
    EXPECT_FALSE(refused.body.contains("Chicken Stock"));

    const TabletAccess::Code code = access.newCode();
    // One wrong guess does not spend the code: the right digits still pair on the next line.
    EXPECT_EQ(ask("/pair", "code=00000000").status, 401);
    const Answer paired = ask("/pair", "code=" + code.digits.toLatin1());
    ASSERT_EQ(paired.status, 303);
    EXPECT_TRUE(paired.cookie.contains("HttpOnly")) << paired.cookie.toStdString();
    EXPECT_TRUE(paired.cookie.contains("SameSite=Strict")) << paired.cookie.toStdString();
    EXPECT_EQ(ask("/recipes").status, 200);

    QNetworkAccessManager other;
    EXPECT_EQ(ask("/pair", "code=" + code.digits.toLatin1(), &other).status, 401)
        << "a code pairs one tablet";
    EXPECT_EQ(ask("/recipes", {}, &other).status, 401);
    EXPECT_EQ(ask("/recipes", {}, &other, {{"Cookie", "pantrio_tablet=a-token-nobody-was-given"}}).status,
              401)
        << "a made-up token";

    // A few wrong tries spend a code; a code is good for ten minutes.
    const TabletAccess::Code guessed = access.newCode();
    // Uses up exactly the allowed tries, after which even the right digits are refused.
    for (int i = 0; i < TabletAccess::triesPerCode; ++i)
        ask("/pair", "code=12345678", &other);
    EXPECT_EQ(ask("/pair", "code=" + guessed.digits.toLatin1(), &other).status, 401);
    // Made as of eleven minutes ago, one more than a code lasts.
    const TabletAccess::Code late = access.newCode(QDateTime::currentDateTimeUtc().addSecs(-11 * 60));
    EXPECT_FALSE(access.pair(late.digits, "late"));

    // Refused tries leave no entry, so there is one tablet to revoke. It still sends its cookie
    // afterwards, and its next request is turned away.
    ASSERT_EQ(access.tablets().size(), 1);
    access.revoke(access.tablets().first().key);
    EXPECT_EQ(ask("/recipes").status, 401) << "a revoked tablet";
}

TEST_F(TabletServerTest, ARecipeScalesOnThePageAndNoPageShowsAPriceOrACost) {
    pairTablet();
    // Recipe 1 makes 4 quarts, so factor=2 and yield=8 (8 / 4 = 2) must give the same heading. The
    // closing tag in the plain check shows that nothing about scaling follows the yield.
    const QString doubled = QString::fromUtf8(ask("/recipe/1?factor=2").body);
    EXPECT_TRUE(doubled.contains("Makes 8 quart (scaled 2 times)")) << doubled.toStdString();
    const QString made = QString::fromUtf8(ask("/recipe/1?yield=8").body);
    EXPECT_TRUE(made.contains("Makes 8 quart (scaled 2 times)"));
    const QString plain = QString::fromUtf8(ask("/recipe/1").body);
    EXPECT_TRUE(plain.contains("Makes 4 quart</p>"));
    // Each line's quantity doubles with the yield.
    static const QRegularExpression line(QStringLiteral("<li>([0-9.]+) ([^<]*)</li>"));
    // One list holds the plain page's quantities times 2, the other the scaled page's as they are.
    // Both pass through a number and back to text, so 1.50 and 1.5 compare equal.
    QStringList once, twice;
    for (auto m = line.globalMatch(plain); m.hasNext();) {
        const auto found = m.next();
        once << QString::number(found.captured(1).toDouble() * 2) + u' ' + found.captured(2);
    }
    for (auto m = line.globalMatch(doubled); m.hasNext();) {
        const auto found = m.next();
        twice << QString::number(found.captured(1).toDouble()) + u' ' + found.captured(2);
    }
    // Two empty lists would be equal too, so at least one line must have been found.
    ASSERT_FALSE(once.isEmpty());
    EXPECT_EQ(once, twice);
    EXPECT_EQ(ask("/recipe/999").status, 404);

    // The recipe's picture, from the data directory and nowhere else.
    QImage photo(8, 8, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    ASSERT_TRUE(photo.save(state.dataPath + "Rec1_stock.png"));
    db.exec("UPDATE Recipe SET Picture = 'Rec1_stock.png' WHERE ID_Recipe = 1");
    EXPECT_TRUE(ask("/recipe/1").body.contains("<img src=\"/recipe/1/picture\" alt=\"Chicken Stock\""));
    const Answer picture = ask("/recipe/1/picture");
    EXPECT_EQ(picture.status, 200);
    EXPECT_FALSE(QImage::fromData(picture.body).isNull());
    // The picture's address holds only the recipe key. The file name comes from this column, so
    // the server has to check it there before it opens a file.
    db.exec("UPDATE Recipe SET Picture = '../Options.png' WHERE ID_Recipe = 1");
    EXPECT_EQ(ask("/recipe/1/picture").status, 404) << "a name that reaches out of the data directory";

    // Finds a dollar sign before a digit and the whole words cost, costs, price and prices in
    // either case; a longer word such as priceless passes.
    static const QRegularExpression money(QStringLiteral("\\$\\s?\\d|\\bcosts?\\b|\\bprices?\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    for (const char* path : {"/", "/recipes", "/recipe/1", "/recipe/2?factor=3", "/prep?menu=1", "/menus",
                             "/menu/1", "/counts", "/counts?section=Walk-in"}) {
        const Answer page = ask(path);
        EXPECT_EQ(page.status, 200) << path;
        QString text = QString::fromUtf8(page.body);
        // The style sheet is no text of the page and could hold a matching word. The dot has to
        // match line breaks as well, or a block of several lines would stay.
        text.remove(QRegularExpression(QStringLiteral("<style>.*</style>"),
                                       QRegularExpression::DotMatchesEverythingOption));
        EXPECT_FALSE(money.match(text).hasMatch())
            << path << ": " << money.match(text).captured().toStdString();
        EXPECT_TRUE(text.contains("<title>")) << path;
    }
}

TEST_F(TabletServerTest, ATickAndACountLandInTheKitchenOnlyFromItsOwnPages) {
    pairTablet();
    // This post carries no Origin header and is accepted; only one that names another site is
    // refused, further down.
    const Answer ticked = ask("/prep/done", "task=3&done=1&menu=1");
    EXPECT_EQ(ticked.status, 303);
    EXPECT_EQ(ticked.location, "/prep?menu=1");
    EXPECT_EQ(stored(QString("SELECT count(*) FROM PrepDone WHERE Prep_ID = 3 AND DoneDate = '%1'")
                         .arg(QDate::currentDate().toString(Qt::ISODate)))
                  .toInt(),
              1);
    const QString prep = QString::fromUtf8(ask("/prep?menu=1").body);
    EXPECT_TRUE(prep.contains("aria-label=\"Not done: Dice onions\"")) << "the tick shows to the next shift";
    // Unticking deletes the row, so the table is empty again.
    ask("/prep/done", "task=3&done=0&menu=1");
    EXPECT_EQ(stored("SELECT count(*) FROM PrepDone").toInt(), 0);

    const qint64 item =
        stored("SELECT ID_Inventory FROM Inventory WHERE Section = 'Walk-in' ORDER BY Name").toLongLong();
    // In form encoding %2C is a comma, so the count is typed as 7,5 and kept as 7.5. One arg()
    // fills only the lowest marker, %1; a second one in this string would overwrite the %2 of the
    // comma.
    const Answer counted = ask("/counts", QString("section=Walk-in&count-%1=7%2C5").arg(item).toUtf8(),
                               nullptr, {{"Origin", "http://elsewhere.example"}});
    EXPECT_EQ(counted.status, 403) << "a form posted from another site";
    // As a browser posts it, from the server's own page.
    const Answer saved = ask("/counts", QString("section=Walk-in&count-%1=7%2C5").arg(item).toUtf8(), nullptr,
                             {{"Origin", QString("http://127.0.0.1:%1").arg(port).toLatin1()}});
    EXPECT_EQ(saved.status, 303);
    EXPECT_EQ(stored(QString("SELECT Count FROM Inventory WHERE ID_Inventory = %1").arg(item)).toDouble(),
              7.5);
    EXPECT_TRUE(ask(QString::fromLatin1(saved.location)).body.contains("1 count saved."))
        << saved.location.toStdString();

    // A count is taken as a count sheet's is: what is no number of 0 or more is kept nowhere, and said.
    const QList<qint64> items = [&] {
        // The same order as in the query for item, so items[0] is the one that now holds 7.5.
        QList<qint64> keys;
        Statement rows =
            db.prepare("SELECT ID_Inventory FROM Inventory WHERE Section = 'Walk-in' ORDER BY Name");
        while (rows.step())
            keys << rows.integer(0);
        return keys;
    }();
    ASSERT_GE(items.size(), 2);
    // -7 is a number but below 0, and 1e309 is beyond the largest double, about 1.8e308. Neither
    // is kept, and the answer is a 422 page that names both values instead of a redirect.
    const Answer mixed = ask(
        "/counts", QString("section=Walk-in&count-%1=-7&count-%2=1e309").arg(items[0]).arg(items[1]).toUtf8(),
        nullptr, {{"Origin", QString("http://127.0.0.1:%1").arg(port).toLatin1()}});
    EXPECT_EQ(mixed.status, 422);
    const QString told = QString::fromUtf8(mixed.body);
    EXPECT_TRUE(told.contains("0 counts saved. Not kept, as no number of 0 or more: ")) << told.toStdString();
    EXPECT_TRUE(told.contains("(&quot;-7&quot;)") && told.contains("(&quot;1e309&quot;)"))
        << told.toStdString();
    EXPECT_EQ(stored(QString("SELECT Count FROM Inventory WHERE ID_Inventory = %1").arg(items[0])).toDouble(),
              7.5)
        << "the count stays as it was";
}

} // namespace

TEST(TabletCertificateTest, BeyondTheLoopbackTheServerSpeaksHttpsWithACertificateItKeeps) {
    ReadyKitchen kitchen;
    TabletAccess access(kitchen.state.optionsPath);
    TabletServer plain(kitchen.state.kitchenPath, kitchen.state.dataPath, access);
    // The fixture's server needs no certificate because it listens on the loopback; listening on
    // every address without one throws.
    EXPECT_THROW(plain.start(QHostAddress::AnyIPv4, 0), StoreError)
        << "no token crosses the network in the clear";

    const TabletCertificate own = TabletCertificate::ownIn(kitchen.dir.path());
    EXPECT_EQ(TabletCertificate::ownIn(kitchen.dir.path()).fingerprint(), own.fingerprint())
        << "kept, not made anew";
    // In Qt's flags 0x0077 covers read, write and execute for the group and for others, so none of
    // those may be set.
    EXPECT_EQ(QFile::permissions(kitchen.dir.filePath("tablet-key.pem")) & 0x0077, 0)
        << "the key is its owner's";
    EXPECT_EQ(own.fingerprint().size(), 32 * 3 - 1);

    TabletServer server(kitchen.state.kitchenPath, kitchen.state.dataPath, access);
    const quint16 port = server.start(QHostAddress::LocalHost, 0, own);
    QSslConfiguration trusting = QSslConfiguration::defaultConfiguration();
    // This certificate is the only authority the browser accepts, so the handshake does not depend
    // on what the system trusts.
    trusting.setCaCertificates({own.certificate});
    QNetworkAccessManager browser;
    const auto ask = [&](const QByteArray& form) {
        QNetworkRequest request(QUrl(QStringLiteral("https://localhost:%1/pair").arg(port)));
        request.setSslConfiguration(trusting);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
        QNetworkReply* reply = browser.post(request, form);
        QEventLoop wait;
        QObject::connect(reply, &QNetworkReply::finished, &wait, &QEventLoop::quit);
        wait.exec();
        // Deletion waits for an event loop, and none runs before the return, so the reply can
        // still be read below.
        reply->deleteLater();
        // Gives the reason of a failed handshake, where the status alone would only be 0.
        EXPECT_EQ(reply->error() == QNetworkReply::SslHandshakeFailedError, false)
            << reply->errorString().toStdString();
        return std::pair{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                         reply->rawHeader("Set-Cookie")};
    };
    const auto [status, cookie] = ask("code=" + access.newCode().digits.toLatin1());
    EXPECT_EQ(status, 303);
    EXPECT_TRUE(cookie.contains("; Secure")) << cookie.toStdString();
}
