// What every editor shows — the view switches, font and colours — and the window's own look: the
// toolbar, the status bar, staying on top. A change reaches the active editor at once and every
// other editor when its tab is next shown, so a switch costs the same with one tab or fifty.
#include "EditorLook.h"
#include "MainWindow.h"
#include "TabStrip.h"
#include "editor/Edit.h"
#include "highlight/HighlighterSet.h"

#include <QStatusBar>
#include <QToolBar>

void TfrmMain::ApplyLook() {
  const bool dark = IsDarkColor(SettingsBgColor(FSettings));
  for (const auto &highlighter : FHighlighters->Highlighters()) highlighter->ApplyPalette(dark);
  FStaleEditors.clear();
  for (const TEditorDoc *doc : FDocs.All()) FStaleEditors.insert(doc->Id);
  DressShownEditor();
}

void TfrmMain::DressShownEditor() {
  TEditorDoc *doc = ActiveDoc();
  if (!doc || FStaleEditors.erase(doc->Id) == 0) return;
  ApplyEditorLook(*doc->Editor, FSettings);
  ApplyEditorView(*doc->Editor, FSettings);
}

void TfrmMain::ApplyPreferences() {
  for (TEditorDoc *doc : FDocs.All())
    ApplyIndentSettings(doc->Editor, doc->FileName.isEmpty() ? doc->DisplayName() : doc->FileName);
  ShowBars();
  ApplyLook();
  if (!FSettings.FSaveRecentFiles) FSettings.FRecentFiles.clear();
}

void TfrmMain::ShowBars() {
  tbMain->setVisible(FSettings.FShowToolbar);
  statusBar()->setVisible(FSettings.FShowStatusBar);
}

// Changing the flag hides the window; it is shown again where it was.
void TfrmMain::SetStaysOnTop(bool onTop) {
  const bool shown = isVisible();
  setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
  if (shown) show();
}
