/*
 * Builds the Settings menu and runs its two dialogs against the shared settings held by the
 * command context. Each click loads the current settings into a dialog and runs it through
 * ExecDialog. Any result other than Accepted leaves the settings untouched. On Accepted, every
 * field is written back and only then does the context apply them. ExecDialog starts as a plain
 * modal exec and can be replaced, so the same click code runs without a real modal loop.
 */
#include "SettingsMenu.h"

#include "CommandContext.h"
#include "CommandRegistry.h"
#include "ViewMenu.h"
#include "app/MainSettings.h"
#include "app/dialogs/DialogFields.h"
#include "app/dialogs/PreferencesDialog.h"
#include "app/dialogs/StyleConfigDialog.h"
#include "core/Encoding.h"

#include <QMenu>
#include <QMenuBar>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

TSettingsMenu::TSettingsMenu(TCommandContext &context) : FContext(context) {
  ExecDialog = [](QDialog &dialog) { return dialog.exec(); };
}

std::vector<TCommand> TSettingsMenu::Commands() {
  return {
      {u"miPreferences"_s, u"&Preferences..."_s, {}, [this] { miPreferencesClick(); }, {}, {}},
      {u"miStyleConfig"_s, u"Style &Configurator..."_s, {}, [this] { miStyleConfigClick(); }, {}, {}},
  };
}

void TSettingsMenu::AddMenu(QMenuBar &bar, TCommandRegistry &registry) const {
  QMenu *settings = bar.addMenu(u"&Settings"_s);
  settings->setObjectName(u"mSettings"_s);
  // The names must match those in Commands(), and their order here is the menu order.
  registry.AddItems(*settings, {u"miPreferences"_s, u"miStyleConfig"_s});
}

void TSettingsMenu::miPreferencesClick() {
  TMainSettings &s = FContext.Settings();
  TfrmPreferences dialog(FContext.DialogParent());
  // The settings hold the line ending as a string, but the dialog uses an index. EolIndexOf
  // converts it on the way in and EolString on the way out.
  dialog.SetNewDoc(EolIndexOf(s.FNewDocEOL), s.FNewDocEnc, s.FNewDocLangTag);
  dialog.SetIndent(s.FIndentUseLangDefault, s.FIndentSize, s.FIndentAutoIndent, s.FIndentUseTabs);
  dialog.SetPerf(s.FHighlightLimitMB);
  // The values are positional: each one fills the TGenericSwitches member in the same place, so
  // reordering them swaps switches.
  dialog.SetGeneric({s.FSaveRecentFiles, s.FWarnLargeFiles, s.FScrollPastEol, s.FShowToolbar, s.FAutoLoadSession,
                     s.FShowStatusBar, s.FAutoCopySecTools, s.FPreserveAclsOnSave});
  if (ExecDialog(dialog) != QDialog::Accepted) return;
  s.FNewDocEOL = EolString(dialog.EolIndex());
  s.FNewDocEnc = dialog.EncIndex();
  s.FNewDocLangTag = dialog.LangTag();
  s.FIndentUseLangDefault = dialog.UseLangDefault();
  s.FIndentSize = dialog.IndentSize();
  s.FIndentUseTabs = dialog.UseTabs();
  s.FIndentAutoIndent = dialog.AutoIndent();
  s.FHighlightLimitMB = dialog.PerfLimit();
  const TGenericSwitches generic = dialog.Generic();
  s.FSaveRecentFiles = generic.SaveRecent;
  s.FWarnLargeFiles = generic.WarnLargeFiles;
  s.FScrollPastEol = generic.ScrollPastEol;
  s.FShowToolbar = generic.ShowToolbar;
  s.FAutoLoadSession = generic.AutoLoadSession;
  s.FShowStatusBar = generic.ShowStatusBar;
  s.FAutoCopySecTools = generic.AutoCopySecTools;
  s.FPreserveAclsOnSave = generic.PreserveAcls;
  // Applied once, after every field has been written, so the editors receive one complete set.
  FContext.ApplyPreferences();
}

void TSettingsMenu::miStyleConfigClick() {
  TMainSettings &s = FContext.Settings();
  TfrmStyleConfig dialog(FContext.DialogParent());
  dialog.SetValues(SettingsBgColor(s), s.FFontName, s.FZebraStripes, s.FFontSize);
  if (ExecDialog(dialog) != QDialog::Accepted) return;
  // The colour goes through SetSettingsBgColor rather than a direct field write, matching
  // SettingsBgColor on the way in.
  SetSettingsBgColor(s, dialog.BgColor());
  s.FFontName = dialog.FontName();
  // The dialog's value is limited to 6...72 before it is stored; for example, 100 is stored as 72.
  s.FFontSize = std::clamp(dialog.FontSize(), KMinFontSize, KMaxFontSize);
  s.FZebraStripes = dialog.Zebra();
  // The look is applied first, then the status bar is refreshed.
  FContext.ApplyLook();
  FContext.UpdateStatus();
}
