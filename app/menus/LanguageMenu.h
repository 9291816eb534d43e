#pragma once
// The Language menu: plain text and six submenus of languages, one radio item each, checked for
// the active document's language; choosing one sets the document's highlighter.
#include "Command.h"

#include <vector>

class QMenuBar;
class TCommandContext;
class TCommandRegistry;

std::vector<TCommand> LanguageCommands(TCommandContext &context);
void AddLanguageMenu(QMenuBar &bar, TCommandRegistry &registry);
