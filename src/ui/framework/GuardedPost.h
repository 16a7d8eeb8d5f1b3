#pragma once

#include "app/Prompter.h"
#include "records/RecordPost.h"

#include <functional>
#include <optional>

namespace pantrio {

// Saves a record that other terminals and windows may be saving too. A save of a record changed
// elsewhere since it was shown asks whether to show the stored one (`showStored` shows it) or to
// overwrite it; a record deleted meanwhile is said to be gone, with `goneAdvice` on keeping what was
// entered. Nothing when nothing was saved. Throws StoreError as postRecord does.
std::optional<PostOutcome> guardedPost(Database& db, PostRequest request, Prompter& prompter,
                                       const std::function<void()>& showStored, const QString& goneAdvice);

// The question when what is about to be saved was changed elsewhere since it was shown: show the
// stored values (Yes, "&Show Stored"), overwrite them (No, "&Overwrite"), or keep editing (Cancel, the
// default, as either other answer drops somebody's change).
Prompter::Button askShowStoredOrOverwrite(Prompter& prompter, const QString& text, const QString& title);

// Says that the record about to be deleted was deleted elsewhere already.
void tellAlreadyDeleted(Prompter& prompter);

} // namespace pantrio
