/*
 * Plays back queued dialog answers, first in, first out. Each request is noted before its queue is
 * checked, so an unexpected one is recorded too, and after the failure the caller gets a cancel
 * and carries on.
 */
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace pantrio {

QString ScriptedDialogs::openFileName(QWidget*, const QString& caption, const QString& filter) {
    requests_.append({caption, filter, QString()});
    if (openAnswers_.isEmpty()) {
        ADD_FAILURE() << "unexpected open dialog: " << caption;
        return {};
    }
    return openAnswers_.dequeue();
}

QString ScriptedDialogs::saveFileName(QWidget*, const QString& caption, const QString& filter,
                                      const QString& proposedName, bool) {
    requests_.append({caption, filter, proposedName});
    if (saveAnswers_.isEmpty()) {
        ADD_FAILURE() << "unexpected save dialog: " << caption;
        return {};
    }
    return saveAnswers_.dequeue();
}

std::optional<FontChoice> ScriptedDialogs::chooseFont(QWidget*, const FontChoice& initial) {
    // Overwritten by each call, so a test sees the font offered last.
    offeredFont_ = initial;
    if (fontAnswers_.isEmpty()) {
        ADD_FAILURE() << "unexpected font dialog";
        return std::nullopt;
    }
    return fontAnswers_.dequeue();
}

} // namespace pantrio
