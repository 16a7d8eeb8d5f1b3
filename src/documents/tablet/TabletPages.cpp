/*
 * Turns the records that StationLists reads into HTML strings and keeps no state between calls.
 * Each page builder puts together a body fragment and hands it to document(), which adds the head,
 * the style and, except when pairing, the links. Text from the kitchen passes through escaped() on
 * its way into a fragment, while document() escapes the title itself and takes the body as
 * finished HTML. The search, scaling and menu forms use GET, so a choice arrives as an argument
 * and is shown again in its control; ticks, counts and pairing codes are posted. Where a record
 * may not exist, the builder returns nothing and leaves the answer to its caller.
 */
#include "tablet/TabletPages.h"

#include "format/DateText.h"
#include "format/FormattedText.h"
#include "records/StationLists.h"

#include <QRegularExpression>
#include <QUrl>

#include <cmath>

namespace pantrio::TabletPages {

namespace {

// Dark, large and plain: read at arm's length in a kitchen's light, tapped with a wet thumb. Colours
// keep at least 7:1 against the background; the focus ring is as plain as the buttons.
const char* const style = R"(
:root { color-scheme: dark; }
body { background: #121212; color: #f0f0f0; font: 1.35rem/1.5 "DejaVu Sans", system-ui, sans-serif;
       margin: 0 auto; max-width: 60rem; padding: 0 1rem 3rem; }
nav { display: flex; flex-wrap: wrap; gap: .5rem; padding: .75rem 0; border-bottom: 1px solid #444; }
nav a, .button, button { display: inline-block; min-height: 3rem; min-width: 3rem; padding: .55rem 1rem;
       border-radius: .5rem; background: #1f3d2b; color: #ffffff; border: 2px solid #6fbf8a;
       font: inherit; text-decoration: none; box-sizing: border-box; cursor: pointer; }
button.done { background: #2b2b2b; border-color: #9e9e9e; }
a { color: #9ecbff; }
h1 { font-size: 2rem; margin: 1rem 0 .5rem; }
h2 { font-size: 1.5rem; margin: 1.25rem 0 .5rem; }
input, select { font: inherit; min-height: 3rem; padding: .4rem .6rem; background: #1e1e1e; color: #ffffff;
       border: 2px solid #9e9e9e; border-radius: .4rem; box-sizing: border-box; }
:focus-visible { outline: 4px solid #ffd54f; outline-offset: 2px; }
ul.list { list-style: none; padding: 0; }
ul.list li { border-bottom: 1px solid #333; }
ul.list a { display: block; padding: .75rem .25rem; }
.muted { color: #c8c8c8; }
.allergens { color: #ffcc80; font-weight: bold; }
.task { display: flex; align-items: center; justify-content: space-between; gap: 1rem;
        border-bottom: 1px solid #333; padding: .4rem 0; }
.task.done span { text-decoration: line-through; color: #c8c8c8; }
.count { display: flex; align-items: center; justify-content: space-between; gap: 1rem; padding: .35rem 0;
         border-bottom: 1px solid #333; }
.count input { width: 8rem; text-align: right; }
form.inline { display: inline; }
.notice { border: 2px solid #ffd54f; padding: .5rem 1rem; border-radius: .5rem; }
)";

// Replaces <, >, & and the double quote, but not the single quote, so attributes that hold a value
// must stay in double quotes. Apply it once per text: a second pass would show "&amp;" where the
// cook wrote "&".
QString escaped(const QString& text) {
    return text.toHtmlEscaped();
}

// A query value in a link.
QString inLink(const QString& value) {
    // Percent-encodes everything but letters, digits and - . _ ~, so "Bar & Grill" becomes
    // "Bar%20%26%20Grill" and the ampersand cannot end the query value. The result holds no
    // character that HTML needs escaped.
    return QString::fromUtf8(QUrl::toPercentEncoding(value));
}

// The title comes in as plain text and is escaped here, so callers must not escape it first. The
// body goes in unchanged, so its builder must already have escaped the kitchen's text.
QByteArray document(const QString& title, const QString& body, bool navigation = true) {
    const QString nav = navigation
                            ? QStringLiteral("<nav aria-label=\"Pages\"><a href=\"/recipes\">Recipes</a>"
                                             "<a href=\"/prep\">Prep</a><a href=\"/menus\">Menus</a>"
                                             "<a href=\"/counts\">Counts</a></nav>")
                            : QString();
    // All four values go in with one arg() call, which does not look for placeholders in what it
    // inserts. With chained calls, a "%4" typed into a recipe's method would be taken for the
    // place of the body.
    return QStringLiteral(
               "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
               "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
               "<title>%1 - Pantrio</title><style>%2</style></head><body>%3<main>%4</main></body></html>\n")
        .arg(escaped(title), QLatin1String(style), nav, body)
        .toUtf8();
}

// Formatted text as its words, a paragraph a line.
QString paragraphs(const QString& stored) {
    QStringList lines;
    // The words are taken out of the stored format first and escaped afterwards, so a "<" the cook
    // typed still shows. Blank lines are dropped rather than made into empty paragraphs, and empty
    // text gives an empty string.
    for (const QString& line : FormattedText::words(stored).split(u'\n'))
        if (!line.trimmed().isEmpty())
            lines << QStringLiteral("<p>%1</p>").arg(escaped(line.trimmed()));
    return lines.join(QString());
}

// A quantity as a cook reads it: at most two decimals, no trailing zeros.
QString quantityText(double value) {
    // Formatting with two fixed decimals guarantees a point, so the pattern can only strip zeros
    // after it: 10 gives "10.00" and then "10", 2.5 gives "2.50" and then "2.5". Without the fixed
    // decimals, 10 would be cut to "1". Anything that rounds to nothing, such as 0.004, reads "0".
    return QString::number(std::round(value * 100) / 100, 'f', 2).remove(QRegularExpression("\\.?0+$"));
}

// An empty list gets a sentence of its own, so a cook can tell "none" from a line that was left
// out.
QString allergenLine(const QStringList& allergens) {
    return allergens.isEmpty()
               ? QStringLiteral("<p class=\"muted\">Contains none of the kitchen's allergens.</p>")
               : QStringLiteral("<p class=\"allergens\">Contains: %1</p>").arg(escaped(allergens.join(", ")));
}

} // namespace

QByteArray home() {
    return document(
        QStringLiteral("Kitchen"),
        QStringLiteral("<h1>Kitchen</h1><ul class=\"list\">"
                       "<li><a href=\"/recipes\">Recipes</a></li><li><a href=\"/prep\">Today's prep</a></li>"
                       "<li><a href=\"/menus\">Menus and their allergens</a></li>"
                       "<li><a href=\"/counts\">Counts</a></li></ul>"));
}

QByteArray recipes(Database& db, const QString& search, const QString& chapter) {
    // The empty value stands for no chapter. When no chapter is marked as selected below, the
    // browser shows this first option.
    QString options = QStringLiteral("<option value=\"\">Every chapter</option>");
    // These options have no value attribute, so the browser submits their text, which is the
    // chapter's name, and that comes back as `chapter` to be matched here.
    for (const QString& c : StationLists::chapters(db))
        options += QStringLiteral("<option%1>%2</option>")
                       .arg(c == chapter ? QStringLiteral(" selected") : QString(), escaped(c));
    QString list;
    const QList<StationLists::RecipeEntry> found = StationLists::recipes(db, search, chapter);
    // The key goes in before the name because chained arg() calls search the whole string again: a
    // name holding "%1" must not be there while a number is still to be placed.
    for (const StationLists::RecipeEntry& r : found)
        list += QStringLiteral("<li><a href=\"/recipe/%1\">%2</a></li>").arg(r.key).arg(escaped(r.name));
    if (found.isEmpty())
        list = QStringLiteral("<li class=\"muted\">No recipe matches.</li>");
    // The form sends its fields in the address, and the page fills them in again from `search` and
    // `chapter`, so a cook can refine the last search.
    return document(
        QStringLiteral("Recipes"),
        QStringLiteral(
            "<h1>Recipes</h1><form action=\"/recipes\" method=\"get\" role=\"search\">"
            "<p><label for=\"q\">Name</label> <input id=\"q\" name=\"q\" type=\"search\" value=\"%1\"> "
            "<label for=\"chapter\">Chapter</label> <select id=\"chapter\" name=\"chapter\">%2</select> "
            "<button type=\"submit\">Find</button></p></form><ul class=\"list\">%3</ul>")
            .arg(escaped(search), options, list));
}

// Scaling changes only what is shown; nothing is written back. The two ways to scale meet in
// `factor`, and everything below uses that one value, whichever form was sent.
std::optional<QByteArray> recipe(Database& db, qint64 key, std::optional<double> factor,
                                 std::optional<double> yield) {
    const std::optional<StationLists::StationRecipe> r = StationLists::recipe(db, key);
    if (!r)
        return std::nullopt;
    // A yield takes precedence over a factor given with it. If no factor can be worked out for
    // that yield, the given factor does not come back into use and the recipe shows unscaled.
    if (yield)
        factor = StationLists::factorFor(*r, *yield);
    // Zero, negative, infinite and not-a-number factors count as none given, so the page falls
    // back to the recipe's own quantities instead of showing "0" or "inf". Keeping `factor` empty,
    // rather than setting it to 1, also leaves out the "scaled" remark and leaves the form's box
    // blank.
    if (factor && (!std::isfinite(*factor) || *factor <= 0))
        factor.reset();
    const double times = factor.value_or(1.0);
    QString body = QStringLiteral("<h1>%1</h1>").arg(escaped(r->name));
    if (!r->chapter.isEmpty())
        body += QStringLiteral("<p class=\"muted\">%1</p>").arg(escaped(r->chapter));
    body += allergenLine(r->allergens);
    if (!r->picture.isEmpty())
        body +=
            QStringLiteral(
                "<p><img src=\"/recipe/%1/picture\" alt=\"%2\" style=\"max-width: 100%%; height: auto\"></p>")
                .arg(key)
                .arg(escaped(r->name));
    // A recipe that makes 4 portions, at a factor of 1.5, reads "Makes 6 portions (scaled 1.5
    // times)". Rounding happens only in the text: the quantities are multiplied by the unrounded
    // factor.
    if (r->yieldQuantity)
        body += QStringLiteral("<p>Makes %1 %2%3</p>")
                    .arg(quantityText(*r->yieldQuantity * times), escaped(r->yieldUnit),
                         factor ? QStringLiteral(" (scaled %1 times)").arg(quantityText(times)) : QString());
    // After scaling by yield, this box shows the factor that resulted, rounded to two decimals.
    body +=
        QStringLiteral("<form action=\"/recipe/%1\" method=\"get\"><p><label for=\"factor\">Scale by</label> "
                       "<input id=\"factor\" name=\"factor\" inputmode=\"decimal\" size=\"5\" value=\"%2\"> "
                       "<button type=\"submit\">Scale</button></p></form>")
            .arg(key)
            .arg(factor ? quantityText(times) : QString());
    // Offered only when the recipe has a yield to scale from. It is a form apart from the one
    // above, so the browser sends either a factor or a yield, not both. The box is filled again
    // only if the yield led to a usable factor.
    if (r->yieldQuantity)
        body += QStringLiteral(
                    "<form action=\"/recipe/%1\" method=\"get\"><p><label for=\"yield\">Make</label> "
                    "<input id=\"yield\" name=\"yield\" inputmode=\"decimal\" size=\"5\" value=\"%2\"> "
                    "%3 <button type=\"submit\">Scale</button></p></form>")
                    .arg(key)
                    .arg(yield && factor ? quantityText(*yield) : QString(), escaped(r->yieldUnit));
    if (!r->lines.isEmpty()) {
        body += QStringLiteral("<h2>Ingredients</h2><ul>");
        for (const StationLists::Ingredient& line : r->lines) {
            // The quantity is multiplied first and rounded afterwards: 0.75 at a factor of 2.5 is
            // 1.875 and shows as "1.88". A line without a quantity keeps its unit and item but
            // shows no number, so "to taste" lines do not read as 0.
            const QString amount = line.quantity ? quantityText(*line.quantity * times) + u' ' : QString();
            const QString modifier =
                line.modifier.isEmpty() ? QString() : QStringLiteral(", ") + escaped(line.modifier);
            body += QStringLiteral("<li>%1%2 %3%4</li>")
                        .arg(amount, escaped(line.unit), escaped(line.item), modifier);
        }
        body += QStringLiteral("</ul>");
    }
    // This text is free writing, so the factor does not reach any amounts in it. Beside the scaled
    // lines it is headed "As written" to tell the two apart; on its own it is the ingredient list
    // and takes that heading.
    if (!r->ingredients.isEmpty())
        body += QStringLiteral("<h2>%1</h2>%2")
                    .arg(r->lines.isEmpty() ? QStringLiteral("Ingredients") : QStringLiteral("As written"),
                         paragraphs(r->ingredients));
    if (!r->method.isEmpty())
        body += QStringLiteral("<h2>Method</h2>%1").arg(paragraphs(r->method));
    return document(r->name, body);
}

// A task's form posts the state to set, 1 for an open task and 0 for a done one, rather than a
// request to toggle. It also carries the chosen menu, left blank when the page shows the day's
// menus.
QByteArray prep(Database& db, std::optional<qint64> menu, const QDate& day) {
    const QList<qint64> menuKeys = menu ? QList<qint64>{*menu} : StationLists::menusOn(db, day);
    QString choices;
    // Comparing the optional with a key is false when no menu was chosen, so nothing is marked and
    // the browser shows "Today's menus", the first option.
    for (const StationLists::MenuEntry& m : StationLists::menus(db))
        choices += QStringLiteral("<option value=\"%1\"%2>%3%4</option>")
                       .arg(m.key)
                       .arg(menu == m.key ? QStringLiteral(" selected") : QString(), escaped(m.name),
                            m.date.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(escaped(m.date)));
    QString body =
        QStringLiteral("<h1>Prep for %1</h1>"
                       "<form action=\"/prep\" method=\"get\"><p><label for=\"menu\">Menu</label> "
                       "<select id=\"menu\" name=\"menu\"><option value=\"\">Today's menus</option>%2"
                       "</select> <button type=\"submit\">Show</button></p></form>")
            .arg(escaped(DateText::toDisplay(day)), choices);
    static const char* const columns[] = {"Same day", "The day before", "Two days out"};
    const QList<StationLists::PrepRecipe> recipes = StationLists::prep(db, menuKeys, day);
    for (const StationLists::PrepRecipe& r : recipes) {
        body += QStringLiteral("<h2><a href=\"/recipe/%1\">%2</a></h2>").arg(r.key).arg(escaped(r.name));
        // Task columns count from 1 and the headings array from 0, hence the `column - 1` below. A
        // task with any other column number is not shown, so a fourth column needs both a heading
        // and a higher limit here.
        for (int column = 1; column <= 3; ++column) {
            QString tasks;
            for (const StationLists::PrepTask& t : r.tasks) {
                if (t.column != column)
                    continue;
                tasks +=
                    QStringLiteral(
                        "<div class=\"task%1\"><span>%2</span><form class=\"inline\" action=\"/prep/done\" "
                        "method=\"post\"><input type=\"hidden\" name=\"task\" value=\"%3\">"
                        "<input type=\"hidden\" name=\"done\" value=\"%4\"><input type=\"hidden\" "
                        "name=\"menu\" "
                        "value=\"%5\"><button type=\"submit\"%6 aria-label=\"%7: "
                        "%2\">%8</button></form></div>")
                        .arg(t.done ? QStringLiteral(" done") : QString(), escaped(t.text))
                        .arg(t.key)
                        .arg(t.done ? 0 : 1)
                        .arg(menu ? QString::number(*menu) : QString(),
                             t.done ? QStringLiteral(" class=\"done\"") : QString(),
                             t.done ? QStringLiteral("Not done") : QStringLiteral("Done"),
                             t.done ? QStringLiteral("Undo") : QStringLiteral("Done"));
            }
            // A column without tasks gets no heading.
            if (!tasks.isEmpty())
                body += QStringLiteral("<h3>%1</h3>%2").arg(QLatin1String(columns[column - 1]), tasks);
        }
    }
    // A chosen menu always gives one key, so an empty key list means that none was chosen and none
    // is dated that day. With keys but no recipes, the menus were found and it is their prep that
    // is missing.
    if (recipes.isEmpty())
        body += menuKeys.isEmpty()
                    ? QStringLiteral("<p class=\"muted\">No menu is dated today: choose one.</p>")
                    : QStringLiteral("<p class=\"muted\">These dishes have no prep list.</p>");
    return document(QStringLiteral("Prep"), body);
}

QByteArray menus(Database& db) {
    QString list;
    for (const StationLists::MenuEntry& m : StationLists::menus(db))
        list += QStringLiteral("<li><a href=\"/menu/%1\">%2</a>%3</li>")
                    .arg(m.key)
                    .arg(escaped(m.name),
                         m.date.isEmpty()
                             ? QString()
                             : QStringLiteral(" <span class=\"muted\">%1</span>").arg(escaped(m.date)));
    // Tested on the finished string, which is empty only if the loop added no menu.
    if (list.isEmpty())
        list = QStringLiteral("<li class=\"muted\">The kitchen has no menus.</li>");
    return document(QStringLiteral("Menus"),
                    QStringLiteral("<h1>Menus</h1><ul class=\"list\">%1</ul>").arg(list));
}

// An unknown key returns nothing, while a menu that exists without dishes still gets its page and
// says so.
std::optional<QByteArray> menu(Database& db, qint64 key) {
    const std::optional<StationLists::StationMenu> m = StationLists::menu(db, key);
    if (!m)
        return std::nullopt;
    QString body = QStringLiteral("<h1>%1</h1>").arg(escaped(m->name));
    for (const StationLists::Dish& dish : m->dishes)
        body += QStringLiteral("<h2><a href=\"/recipe/%1\">%2</a></h2>%3")
                    .arg(dish.key)
                    .arg(escaped(dish.name), allergenLine(dish.allergens));
    if (m->dishes.isEmpty())
        body += QStringLiteral("<p class=\"muted\">No dishes are on this menu.</p>");
    return document(m->name, body);
}

// `section` has three cases: no value lists the sections, an empty string opens the items that
// belong to no section, and any other text opens the section of that name. Treating empty as
// missing would make the items in no section impossible to reach.
QByteArray counts(Database& db, const std::optional<QString>& section, const QString& saved) {
    const QString notice =
        saved.isEmpty() ? QString()
                        : QStringLiteral("<p class=\"notice\" role=\"status\">%1</p>").arg(escaped(saved));
    if (!section) {
        QString list;
        // Both values must go in with one arg() call. The section "Bar/Grill" is encoded as
        // "Bar%2FGrill", and a chained second call would take its "%2" for the place of the link's
        // text.
        for (const QString& s : StationLists::sections(db))
            list += QStringLiteral("<li><a href=\"/counts?section=%1\">%2</a></li>")
                        .arg(inLink(s), s.isEmpty() ? QStringLiteral("Items in no section") : escaped(s));
        return document(QStringLiteral("Counts"),
                        QStringLiteral("<h1>Counts</h1>%1<ul class=\"list\">%2</ul>").arg(notice, list));
    }
    const QString name = section->isEmpty() ? QStringLiteral("Items in no section") : *section;
    QString rows;
    // The item's key is part of both the id and the field name: the id ties the label to its box,
    // and the name tells which item a posted number belongs to. An item not yet counted has an
    // empty box, while a count of zero shows "0".
    for (const StationLists::CountEntry& item : StationLists::countsIn(db, *section))
        rows += QStringLiteral(
                    "<div class=\"count\"><label for=\"count-%1\">%2%3</label>"
                    "<input id=\"count-%1\" name=\"count-%1\" inputmode=\"decimal\" value=\"%4\"></div>")
                    .arg(item.key)
                    .arg(escaped(item.name),
                         item.unit.isEmpty()
                             ? QString()
                             : QStringLiteral(" <span class=\"muted\">(%1)</span>").arg(escaped(item.unit)),
                         item.count ? quantityText(*item.count) : QString());
    // The hidden field posts the section itself, not the heading in `name`, so items in no section
    // come back as an empty string and not as a section called "Items in no section".
    return document(QStringLiteral("Counts: ") + name,
                    QStringLiteral("<h1>Counts: %1</h1>%2<form action=\"/counts\" method=\"post\">"
                                   "<input type=\"hidden\" name=\"section\" value=\"%3\">%4"
                                   "<p><button type=\"submit\">Save counts</button></p></form>")
                        .arg(escaped(name), notice, escaped(*section), rows));
}

// Leaves out the page links, since the tablet has no token yet. The notice has the alert role, so
// a screen reader announces a refused code; the one on the counts page is a plain status.
QByteArray pairing(const QString& message) {
    const QString notice =
        message.isEmpty() ? QString()
                          : QStringLiteral("<p class=\"notice\" role=\"alert\">%1</p>").arg(escaped(message));
    return document(
        QStringLiteral("Pair this tablet"),
        QStringLiteral("<h1>Pair this tablet</h1>%1<p>Type the pairing code that Pantrio shows "
                       "(Tools, Kitchen Tablets) on the office computer.</p>"
                       "<form action=\"/pair\" method=\"post\"><p><label for=\"code\">Pairing code</label> "
                       "<input id=\"code\" name=\"code\" inputmode=\"numeric\" autocomplete=\"off\"> "
                       "<button type=\"submit\">Pair</button></p></form>")
            .arg(notice),
        false);
}

QByteArray notFound() {
    return document(
        QStringLiteral("Not found"),
        QStringLiteral(
            "<h1>Not found</h1><p>There is no such page. <a href=\"/\">Back to the kitchen</a></p>"));
}

} // namespace pantrio::TabletPages
