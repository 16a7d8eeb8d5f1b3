/*
 * Opens the tip book for callers that have only a kitchen path, shows a tip from it, or hides or
 * reactivates all tips at once. Changes to all tips end in one setAll(), which tells the user the
 * outcome, while load() keeps store failures to itself.
 */
#include "app/Tips.h"

#include "app/ModalLoop.h"
#include "app/Prompter.h"
#include "notes/TipBook.h"
#include "app/TipWindow.h"
#include "store/StoreError.h"

namespace pantrio::Tips {

namespace {

const QString reactivatedMessage = QStringLiteral("All of our 'Helpful Tips' have been reactivated!");
const QString hiddenMessage =
    QStringLiteral("All of our annoying but perhaps useful 'Helpful Tips' have been hidden!");

void reportFailure(Prompter& prompter, const StoreError& e) {
    prompter.critical(QStringLiteral("Cannot open the database. ") + e.text(),
                      QStringLiteral("Database Error"));
}

void setAll(TipBook& book, bool hide, Prompter& prompter) {
    try {
        book.setAllHidden(hide);
    } catch (const StoreError& e) {
        reportFailure(prompter, e);
        return;
    }
    prompter.inform(hide ? hiddenMessage : reactivatedMessage);
}

// This catch is for a book that cannot be opened. The inner setAll() handles its own StoreError,
// so the user sees one message, not two.
void setAll(const QString& kitchenPath, bool hide, Prompter& prompter) {
    try {
        TipBook book(kitchenPath);
        setAll(book, hide, prompter);
    } catch (const StoreError& e) {
        reportFailure(prompter, e);
    }
}

} // namespace

void load(const QString& kitchenPath, int number, Prompter& prompter, QWidget* parent) {
    try {
        auto book = std::make_unique<TipBook>(kitchenPath);
        // The tip is fetched before the book moves into the window, since the pointer here is null
        // afterwards.
        const auto tip = book->tipToShow(number);
        if (!tip)
            return;
        TipWindow window(std::move(book), *tip, prompter, parent);
        ModalLoop::exec(window);
    } catch (const StoreError&) {
        // Tips are a courtesy; a kitchen database without them must not stop any window.
    }
}

void showAll(const QString& kitchenPath, Prompter& prompter) {
    setAll(kitchenPath, false, prompter);
}

void hideAll(const QString& kitchenPath, Prompter& prompter) {
    setAll(kitchenPath, true, prompter);
}

void hideAll(TipBook& book, Prompter& prompter) {
    setAll(book, true, prompter);
}

} // namespace pantrio::Tips
