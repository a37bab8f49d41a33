// The order menu as the layer shows it: an order that cannot be carried out
// now is dimmed. With no hero chosen none can; once a hero's menu is open,
// Move only while it has not moved and Attack only with a unit next to it;
// while a Move or an Attack waits for its tile, only that order.
#pragma once
#include "game/view.h"

namespace feedback {

// Whether the order of entry (0 Move, 1 Attack, 2 Defend, 3 Quit) can be
// carried out now.
bool Order_Possible(const GameView& game, int entry);
// Dims the labels of the orders that cannot; before the panels are laid
// under the texts.
void Dim_Impossible_Orders(const GameView& game);

}  // namespace feedback
