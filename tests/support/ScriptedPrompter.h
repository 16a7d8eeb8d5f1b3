#pragma once

#include "app/Prompter.h"

#include <QList>
#include <QQueue>

namespace pantrio {

// Records every message and answers from a queue; with the queue empty it answers the default button.
class ScriptedPrompter : public Prompter {
public:
    Button ask(const Message& message) override;

    void answerNext(Button answer) { answers_.enqueue(answer); }
    const QList<Message>& messages() const { return messages_; }
    QStringList texts() const;
    void clear() { messages_.clear(); }

private:
    QList<Message> messages_;
    QQueue<Button> answers_;
};

} // namespace pantrio
