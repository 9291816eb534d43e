#pragma once
// The Settings menu: "&Preferences..." and "Style &Configurator...". Each dialog edits copies of the
// settings; OK takes them over and applies them to every open editor.
#include "Command.h"

#include <functional>
#include <vector>

class QDialog;
class QMenuBar;
class TCommandContext;
class TCommandRegistry;
class TfrmPreferences;
class TfrmStyleConfig;

class TSettingsMenu {
 public:
  explicit TSettingsMenu(TCommandContext &context);

  std::vector<TCommand> Commands();
  void AddMenu(QMenuBar &bar, TCommandRegistry &registry) const;

  void miPreferencesClick();
  void miStyleConfigClick();

  // Runs a dialog modally and answers its result; tests fill the dialog in and answer by script.
  std::function<int(QDialog &dialog)> ExecDialog;

 private:
  TCommandContext &FContext;
};
