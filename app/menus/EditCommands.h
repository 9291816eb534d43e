#pragma once
// The Edit menu's clipboard and undo commands and the editor menu's Cut, Copy, Paste and Delete.
// Each goes to a focused plain text field of the window when there is one, else to the active
// editor, where Cut and Copy without a selection take the caret's whole line.
#include "Command.h"

#include <vector>

class TCommandContext;
class TMEEdit;

std::vector<TCommand> EditCommands(TCommandContext &context);

// Selects the caret's line with its break, or to its end on the last line.
void SelectCurrentLine(TMEEdit &editor);
