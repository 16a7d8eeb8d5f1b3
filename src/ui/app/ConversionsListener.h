#pragma once

namespace pantrio {

// A window that shows conversion factors or units. When the Conversion window closes, every open
// window of this kind refreshes what it shows of them.
class ConversionsListener {
public:
    virtual ~ConversionsListener() = default;
    virtual void conversionsChanged() = 0;
};

} // namespace pantrio
