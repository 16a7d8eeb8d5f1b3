#pragma once

namespace pantrio::PlainTextFunction {

// plaintext(t) in the SQL of every file kitchen opened after the call: the words of a text kept
// formatted (a note, a recipe's ingredients), for searching and printing, since RTF markup is not text.
// It reads the RTF as the windows do, which takes QtGui: the programs that lay out text add it at their
// start, and the command-line verbs that do not start without it. A server kitchen has its own
// (ServerFunctions).
void addToEveryKitchen();

} // namespace pantrio::PlainTextFunction
