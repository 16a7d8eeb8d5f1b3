#pragma once

namespace pantrio {

// Which of First, Previous, Next and Last a record window offers for a position in its record set.
struct Navigation {
    bool first = false;
    bool previous = false;
    bool next = false;
    bool last = false;

    // Whether the move of that index (First, Previous, Next, Last) is offered.
    bool allows(int move) const {
        const bool offered[] = {first, previous, next, last};
        return move >= 0 && move < 4 && offered[move];
    }

    // Back while there is a row before, forward while there is one after.
    static Navigation between(bool hasPrevious, bool hasNext) {
        return {hasPrevious, hasPrevious, hasNext, hasNext};
    }

    // Nothing to move between with fewer than two rows; at the first row only forward; at the last
    // only back.
    static Navigation at(int position, int count) {
        if (count < 2)
            return {};
        const bool atFirst = position <= 0;
        const bool atLast = position >= count - 1;
        return {!atFirst, !atFirst, !atLast, !atLast};
    }
};

} // namespace pantrio
