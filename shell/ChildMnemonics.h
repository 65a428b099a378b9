#pragma once
// Alt+letter in a child window of the frame: the child's own underlined letters come before the menu
// bar's. Where an enabled control of the child window that holds the focus has the letter, the key is the
// control's; the menu bar takes it only where the child has none, and always when no child holds the focus.

class QMenuBar;

// For every key pressed while MenuBar exists.
void KeepChildMnemonicsFirst(QMenuBar *MenuBar);
