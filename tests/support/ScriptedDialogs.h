#pragma once

#include "framework/CommonDialogs.h"

#include <QList>
#include <QQueue>

namespace pantrio {

// Answers the open, save and font dialogs from queues and records how each was asked. A dialog
// asked for with nothing queued fails the test: it was not expected.
class ScriptedDialogs : public CommonDialogs {
public:
    struct Request {
        QString caption;
        QString filter;
        QString proposedName;
    };

    QString openFileName(QWidget* parent, const QString& caption, const QString& filter) override;
    QString saveFileName(QWidget* parent, const QString& caption, const QString& filter,
                         const QString& proposedName, bool confirmOverwrite = true) override;
    std::optional<FontChoice> chooseFont(QWidget* parent, const FontChoice& initial) override;

    // An empty name or no font answers Cancel.
    void answerOpen(const QString& path) { openAnswers_.enqueue(path); }
    void answerSave(const QString& path) { saveAnswers_.enqueue(path); }
    void answerFont(std::optional<FontChoice> choice) { fontAnswers_.enqueue(std::move(choice)); }

    const QList<Request>& requests() const { return requests_; }
    const FontChoice& offeredFont() const { return offeredFont_; }

private:
    QQueue<QString> openAnswers_;
    QQueue<QString> saveAnswers_;
    QQueue<std::optional<FontChoice>> fontAnswers_;
    QList<Request> requests_;
    FontChoice offeredFont_;
};

} // namespace pantrio
