/*
 * Posts a record and settles conflicts with changes made elsewhere by asking the user. The caller
 * gets an outcome only when the record was saved; nullopt means that nothing was written, because
 * the record is gone, the stored one was shown instead, or the user cancelled.
 */
#include "framework/GuardedPost.h"

namespace pantrio {

std::optional<PostOutcome> guardedPost(Database& db, PostRequest request, Prompter& prompter,
                                       const std::function<void()>& showStored, const QString& goneAdvice) {
    for (;;) {
        const PostOutcome outcome = postRecord(db, request);
        switch (outcome.result) {
        case PostOutcome::Result::Saved:
            return outcome;
        case PostOutcome::Result::Gone:
            prompter.ask({"This record was deleted at another terminal or in another window since it was "
                          "shown.\n\n" +
                              goneAdvice,
                          "Record Deleted", Prompter::Icon::Warning});
            return std::nullopt;
        case PostOutcome::Result::Changed:
            // Leaves only the switch; the question below then decides whether to go round the loop
            // again.
            break;
        }
        switch (askShowStoredOrOverwrite(
            prompter,
            "This record was changed at another terminal or in another window since it was shown.\n\n"
            "Show the stored record, dropping your changes, or overwrite it with yours?",
            "Record Changed")) {
        case Prompter::Yes:
            showStored();
            return std::nullopt;
        case Prompter::No:
            // Drops the shown values from this function's own copy of the request and posts again.
            // The new attempt goes through every case afresh, so the record may still turn out to
            // be gone.
            request.shown.clear();
            continue;
        default:
            return std::nullopt;
        }
    }
}

Prompter::Button askShowStoredOrOverwrite(Prompter& prompter, const QString& text, const QString& title) {
    // Either way somebody's change is dropped, so the safe answer writes nothing and keeps the user's
    // edits on screen.
    Prompter::Message question{text, title, Prompter::Icon::Warning,
                               Prompter::Buttons(Prompter::Yes) | Prompter::No | Prompter::Cancel,
                               Prompter::Cancel};
    // The captions rename Yes and No, so callers must read Yes as showing the stored record and No
    // as overwriting it.
    question.yesCaption = "&Show Stored";
    question.noCaption = "&Overwrite";
    return prompter.ask(question);
}

void tellAlreadyDeleted(Prompter& prompter) {
    prompter.ask({"This record was already deleted at another terminal or in another window.",
                  "Record Deleted", Prompter::Icon::Information});
}

} // namespace pantrio
