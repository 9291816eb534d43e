/*
 * Builds the commands that show a URL's page source in a window and that open a selected URL in a
 * browser. Commands() gives two page-source commands plus one per UrlBrowsers entry, each tagged
 * by its index in that table. The selection-based commands are enabled only while the active
 * editor's selection looks like a URL. Each page-source window hands its content back through
 * FOnOpenInEditor, which opens the content as a new, modified document. Selections are read only
 * up to KMaxUrlSelection.
 */
#include "PageSourceCommands.h"

#include "CommandContext.h"
#include "SelectionFacts.h"
#include "ShellActions.h"
#include "WebSites.h"
#include "app/net/URLPageSourceForm.h"
#include "editor/Edit.h"
#include "platform/Shell.h"
#include "tools/SelectionKinds.h"
#include "tools/TextRules.h"
#include "tools/net/WebAddress.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Limit passed to SelectionUpTo and ShortSelection on every selection read in this file.
constexpr int KMaxUrlSelection = 500;

}  // namespace

// Names come in UrlBrowsers order, so entry i of the list is the command that carries tag i.
QStringList TPageSourceCommands::OpenUrlOnItems() {
  QStringList names;
  for (const TBrowser &browser : UrlBrowsers()) names << browser.Name;
  return names;
}

std::vector<TCommand> TPageSourceCommands::Commands() {
  // The active editor is read on each call, so the test follows whichever editor is active when it
  // is asked.
  const auto looksLikeUrl = [this] { return SelectionLooksLikeUrl(FContext.ActiveEditor()); };
  std::vector<TCommand> commands = {
      {u"miViewPageSourceTool"_s, u"View URL Page Source"_s, {}, [this] { miViewPageSourceToolClick(); }, {}, {}},
      {u"cmViewPageSource"_s, u"View URL Page Source"_s, {}, [this] { cmViewPageSourceClick(); }, looksLikeUrl, {}},
  };
  // The tag is the browser's index in UrlBrowsers, and cmOpenUrlOnClick checks it again against
  // the same table.
  for (int tag = 0; tag < int(UrlBrowsers().size()); ++tag)
    commands.push_back({UrlBrowsers()[tag].Name, UrlBrowsers()[tag].Caption, {}, [this, tag] { cmOpenUrlOnClick(tag); },
                        looksLikeUrl, {}});
  return commands;
}

// Each call makes a new window and keeps it in FWindows, so several can be open at once. The
// callback ignores its first argument and passes on only the content.
void TPageSourceCommands::ShowNewWindow(const QString &url) {
  auto *window = new TfrmURLPageSource(FContext.DialogParent());
  window->FOnOpenInEditor = [this](const QString &, const QString &content) { OpenUrlContentInEditor(content); };
  FWindows.push_back(window);
  window->ShowFor(url);
}

void TPageSourceCommands::miViewPageSourceToolClick() {
  const QString selected = Trimmed(SelectionUpTo(FContext.ActiveEditor(), KMaxUrlSelection)).toString();
  // Unlike cmViewPageSource, this command runs without a selection. Text that does not look like a
  // URL opens the window with an empty address.
  ShowNewWindow(LooksLikeUrl(selected) ? selected : QString());
}

void TPageSourceCommands::cmViewPageSourceClick() {
  const TMEEdit *editor = FContext.ActiveEditor();
  if (!editor || !editor->SelAvail()) return;
  ShowNewWindow(Trimmed(ShortSelection(editor, KMaxUrlSelection)).toString());
}

void TPageSourceCommands::cmOpenUrlOnClick(int tag) {
  // A tag outside the table, or a selection that BrowserUrl rejects, returns without a message.
  if (tag < 0 || tag >= int(UrlBrowsers().size())) return;
  const std::optional<QUrl> url = BrowserUrl(ShortSelection(FContext.ActiveEditor(), KMaxUrlSelection));
  if (!url) return;
  const TBrowser &browser = UrlBrowsers()[tag];
  // An empty program list, as the first UrlBrowsers entry has, goes to the desktop's URL handler.
  if (browser.Programs.isEmpty()) {
    Desktop().OpenUrl(*url);
    return;
  }
  // Only NotInstalled is reported to the user; any other launch result stays quiet.
  if (StartFirstInstalled(browser.Programs, {url->toString(QUrl::FullyEncoded)}) == TLaunch::NotInstalled)
    ShowNotAvailableHere(FContext.DialogParent(), browser.Caption);
}

void TPageSourceCommands::OpenUrlContentInEditor(const QString &content) {
  FContext.NewDoc();
  // The editor is read after NewDoc, so the text goes to whichever editor is active then.
  TMEEdit *editor = FContext.ActiveEditor();
  if (!editor) return;
  editor->SetText(content);
  // The text is marked modified, so it counts as unsaved.
  editor->SetModified(true);
  FContext.UpdateStatus();
}
