// The player's keys: the map cursor and scrolling, the order menu and the
// Move, Attack, Defend and Quit orders.
#pragma once

// One frame's reading of Enter, then Right or Left, then Up or Down. Each
// action waits for its key's release, so a press is one action however long
// it is held.
void Player_Input();

// One step of the map cursor as the arrow key (VK_LEFT, VK_UP, VK_RIGHT or
// VK_DOWN) takes it in cursor mode, scrolling the view the same way; changes
// only the cursor and scroll globals. Any other key does nothing.
void Cursor_Step(int virtual_key);

// One step of the order menu's highlight as Up or Down (VK_UP, VK_DOWN)
// takes it in menu mode; changes only orderposition. Any other key does
// nothing.
void Menu_Step(int virtual_key);
