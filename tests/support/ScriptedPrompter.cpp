/*
 * Stores each message before choosing the answer, so texts() lists prompts in the order asked,
 * including those answered by default.
 */
#include "support/ScriptedPrompter.h"

#include <QStringList>

namespace pantrio {

Prompter::Button ScriptedPrompter::ask(const Message& message) {
    messages_.append(message);
    return answers_.isEmpty() ? message.defaultButton : answers_.dequeue();
}

QStringList ScriptedPrompter::texts() const {
    QStringList list;
    for (const Message& m : messages_)
        list << m.text;
    return list;
}

} // namespace pantrio
