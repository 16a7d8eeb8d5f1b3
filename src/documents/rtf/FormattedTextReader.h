#pragma once

namespace pantrio::FormattedTextReader {

// Hands the windows' RTF reader to FormattedText, so that every text kept formatted is read to its
// words as the windows show it, for printing, listing and searching, whatever the kitchen's engine.
// The programs that lay out text call it at their start.
void install();

} // namespace pantrio::FormattedTextReader
