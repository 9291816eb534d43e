#pragma once
// The Encoding menu: read the file again in another encoding, or change the encoding the document
// will be saved in.
#include "Command.h"

#include <vector>

class QMenuBar;
class TCommandContext;
class TCommandRegistry;

std::vector<TCommand> EncodingCommands(TCommandContext &context);
void AddEncodingMenu(QMenuBar &bar, TCommandRegistry &registry);
