// Space in cursor mode: the map cursor to the next hero, in slot order after
// the one under it, that is on the map and has not acted.
#pragma once

namespace feedback {

// Walks the cursor there with the arrow keys' own steps, so the cursor and
// the view end where those keys would take them. Nothing happens outside
// cursor mode or when every hero has acted.
void Jump_To_Next_Hero();

}  // namespace feedback
