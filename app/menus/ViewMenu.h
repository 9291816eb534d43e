#pragma once
// The View menu: always on top, the switches every editor shows (word wrap, line numbers, ruler,
// whitespace marks, indent guides), zoom, viewing the file in a browser, and the "Tab" submenu,
// which steps through the tabs in the order they stand.
#include "Command.h"

#include <vector>

class QMenuBar;
class TCommandContext;
class TCommandRegistry;

constexpr int KMinFontSize = 6;
constexpr int KMaxFontSize = 72;
constexpr int KDefaultFontSize = 10;

std::vector<TCommand> ViewCommands(TCommandContext &context);
// Adds "&View" to bar from the registry's View commands (and Find Tab of the Search menu).
void AddViewMenu(QMenuBar &bar, TCommandRegistry &registry, TCommandContext &context);

// The editors' font size becomes points, limited to 6...72.
void SetFontSize(TCommandContext &context, int points);
