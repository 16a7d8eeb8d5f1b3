#pragma once

#include "records/RecordPost.h"

#include <functional>
#include <optional>

namespace pantrio {

class Prompter;

// Saves a record that other terminals and windows may be saving too. A save of a record changed
// elsewhere since it was shown asks whether to show the stored one (`showStored` shows it) or to
// overwrite it; a record deleted meanwhile is said to be gone, with `goneAdvice` on keeping what was
// entered. Nothing when nothing was saved. Throws StoreError as postRecord does.
std::optional<PostOutcome> guardedPost(Database& db, PostRequest request, Prompter& prompter,
                                       const std::function<void()>& showStored, const QString& goneAdvice);

// Says that the record about to be deleted was deleted elsewhere already.
void tellAlreadyDeleted(Prompter& prompter);

} // namespace pantrio
