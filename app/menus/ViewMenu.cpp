/*
 * Builds the View menu's commands and layout on the shared settings held by the command context.
 * Most switches flip a TMainSettings field, call ApplyLook, and read their checked state back from
 * the same field. Rulers set FRightEdgeCol from a fixed column table, and zoom goes through
 * SetFontSize. Tab stepping uses the context's tab order. The browser items save the active file
 * when needed and start a browser program with its path. AddViewMenu places the commands by name,
 * adds second shortcuts for tab stepping, and keeps the "View Current File in" submenu's
 * enablement in step with the active document.
 */
#include "ViewMenu.h"

#include "CommandContext.h"
#include "CommandRegistry.h"
#include "WebSites.h"
#include "app/DocList.h"
#include "app/EditorDoc.h"
#include "app/MainSettings.h"
#include "editor/Edit.h"
#include "platform/MessageBox.h"
#include "platform/Shell.h"

#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

enum class TTabStep { First, Last, Next, Previous };

// Nothing happens without tabs; next and previous wrap around.
void StepTab(TCommandContext &c, TTabStep step) {
  const std::vector<TDocId> order = c.TabOrder();
  const int count = int(order.size());
  if (count == 0) return;
  const TEditorDoc *active = c.ActiveDoc();
  const auto found = active ? std::find(order.begin(), order.end(), active->Id) : order.end();
  // With no active document, or one missing from the tab order, the current position counts as 0.
  const int current = found == order.end() ? 0 : int(found - order.begin());
  int target = 0;
  switch (step) {
    case TTabStep::First: target = 0; break;
    case TTabStep::Last: target = count - 1; break;
    // With 3 tabs, Next from index 2 gives (2+1)%3 = 0, and Previous from 0 gives (0+3-1)%3 = 2.
    case TTabStep::Next: target = (current + 1) % count; break;
    case TTabStep::Previous: target = (current + count - 1) % count; break;
  }
  c.ActivateDoc(order[size_t(target)]);
}

// Ruler items by their column.
const int KRulerColumns[] = {0, 70, 72, 78, 80, 100, 120};

// For example, 80 gives "miRuler80" and 0 gives "miRulerNone". Commands() and AddViewMenu must
// both use this helper so their names match.
QString RulerName(int column) { return column == 0 ? u"miRulerNone"_s : u"miRuler"_s + QString::number(column); }

// Files a browser shows as a page; anything else is never handed to a program of the desktop's
// choosing, which might run it.
bool IsWebPage(const QString &path) {
  static const QStringList pages = {u"html"_s, u"htm"_s, u"xhtml"_s, u"shtml"_s, u"svg"_s};
  // Only the last suffix is compared, in lower case, so "a.HTML" matches and "a.html.txt" does
  // not.
  return pages.contains(QFileInfo(path).suffix().toLower());
}

void miViewInBrowserClick(TCommandContext &c, int tag) {
  TEditorDoc *doc = c.ActiveDoc();
  if (!doc || doc->FileName.isEmpty()) {
    ShowInformation(c.DialogParent(), u"Please save the file first, then view it in a browser."_s);
    return;
  }
  // Unsaved changes are saved first, and a failed or refused save stops the command before any
  // browser starts.
  if (doc->Editor->Modified() && !c.SaveDoc(doc, false)) return;
  // The tag is clamped into the table; with three browsers, a tag of 5 selects index 2.
  const TBrowser &browser = FileBrowsers()[size_t(std::clamp(tag, 0, int(FileBrowsers().size()) - 1))];
  const QStringList arguments = {doc->FileName};
  if (StartFirstInstalled(browser.Programs, arguments) == TLaunch::Started) return;
  // The fallback to the default-browser programs applies only to web pages. Any other file gets
  // the warning.
  if (IsWebPage(doc->FileName) && StartFirstInstalled(DefaultBrowserPrograms(), arguments) == TLaunch::Started) return;
  ShowWarning(c.DialogParent(), u"Could not open the file in "_s + browser.Caption + u"."_s);
}

// A switch of the settings that every editor shows.
TCommand ViewSwitch(TCommandContext &c, QString name, QString caption, bool TMainSettings::*field) {
  return {std::move(name), std::move(caption), {},
          [&c, field] {
            // One helper serves any bool field through the member pointer. c is captured by
            // reference, so the context must outlive the command.
            c.Settings().*field = !(c.Settings().*field);
            c.ApplyLook();
          },
          {}, [&c, field] { return c.Settings().*field; }};
}

}  // namespace

void SetFontSize(TCommandContext &c, int points) {
  // For example, 73 is stored as 72 and 5 as 6, so repeated zooming stops at the limits.
  c.Settings().FFontSize = std::clamp(points, KMinFontSize, KMaxFontSize);
  c.ApplyLook();
  c.UpdateStatus();
}

std::vector<TCommand> ViewCommands(TCommandContext &c) {
  const auto activeFile = [&c] {
    const TEditorDoc *doc = c.ActiveDoc();
    // Null for unnamed documents, so Follow File is disabled for them.
    return doc && !doc->FileName.isEmpty() ? doc : nullptr;
  };
  const auto hasFileName = [&c] { return c.ActiveDoc() && !c.ActiveDoc()->FileName.isEmpty(); };
  std::vector<TCommand> commands = {
      {u"miFollowFile"_s, u"&Follow File (tail -f)"_s, {},
       [&c, activeFile] {
         if (const TEditorDoc *doc = activeFile()) c.SetFollowing(doc->Id, !c.IsFollowing(doc->Id));
       },
       [activeFile] { return activeFile() != nullptr; },
       [&c, activeFile] {
         const TEditorDoc *doc = activeFile();
         return doc && c.IsFollowing(doc->Id);
       }},
      {u"miAlwaysOnTop"_s, u"Always On &Top"_s, {},
       [&c] {
         c.Settings().FAlwaysOnTop = !c.Settings().FAlwaysOnTop;
         // The setting is flipped first, and the window is then set from its new value.
         c.SetStaysOnTop(c.Settings().FAlwaysOnTop);
       },
       {}, [&c] { return c.Settings().FAlwaysOnTop; }},
      ViewSwitch(c, u"miWordWrap"_s, u"&Word Wrap"_s, &TMainSettings::FWordWrap),
      ViewSwitch(c, u"miLineNumbers"_s, u"&Line Numbers"_s, &TMainSettings::FShowLineNumbers),
      ViewSwitch(c, u"miShowWhitespace"_s, u"Show Space and TAB"_s, &TMainSettings::FShowWhitespace),
      ViewSwitch(c, u"miShowIndentGuide"_s, u"Show Indent Guide"_s, &TMainSettings::FShowIndentGuide),
      // The keypad's keys: Ctrl with the main keyboard's minus is the editor's own.
      {u"miZoomIn"_s, u"Zoom &In"_s, QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Plus)),
       [&c] { SetFontSize(c, c.Settings().FFontSize + 1); }, {}, {}},
      {u"miZoomOut"_s, u"Zoom &Out"_s, QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Minus)),
       [&c] { SetFontSize(c, c.Settings().FFontSize - 1); }, {}, {}},
      {u"miResetZoom"_s, u"Reset &Zoom"_s, QKeySequence(Qt::CTRL | Qt::Key_0),
       [&c] { SetFontSize(c, KDefaultFontSize); }, {}, {}},
      {u"miTabFirst"_s, u"First Tab"_s, {}, [&c] { StepTab(c, TTabStep::First); }, {}, {}},
      {u"miTabLast"_s, u"Last Tab"_s, {}, [&c] { StepTab(c, TTabStep::Last); }, {}, {}},
      {u"miTabNext"_s, u"Next Tab"_s, QKeySequence(Qt::CTRL | Qt::Key_PageDown), [&c] { StepTab(c, TTabStep::Next); }, {}, {}},
      {u"miTabPrev"_s, u"Previous Tab"_s, QKeySequence(Qt::CTRL | Qt::Key_PageUp), [&c] { StepTab(c, TTabStep::Previous); },
       {}, {}},
  };
  // Checking uses equality, so at most one ruler item is checked, and none when FRightEdgeCol
  // holds a column outside the table.
  for (const int column : KRulerColumns)
    commands.push_back({RulerName(column), column == 0 ? u"None"_s : QString::number(column), {},
                        [&c, column] {
                          c.Settings().FRightEdgeCol = column;
                          c.ApplyLook();
                        },
                        {}, [&c, column] { return c.Settings().FRightEdgeCol == column; }});
  // The tag is the index in FileBrowsers, which miViewInBrowserClick clamps again.
  for (int tag = 0; tag < int(FileBrowsers().size()); ++tag)
    commands.push_back({FileBrowsers()[size_t(tag)].Name, FileBrowsers()[size_t(tag)].Caption, {},
                        [&c, tag] { miViewInBrowserClick(c, tag); }, hasFileName, {}});
  return commands;
}

void AddViewMenu(QMenuBar &bar, TCommandRegistry &registry, TCommandContext &c) {
  QMenu *view = bar.addMenu(u"&View"_s);
  view->setObjectName(u"mView"_s);
  // Each submenu made here gets its items from the registry and is passed to FollowState on its
  // own.
  const auto submenu = [&](const QString &caption, const QString &name, const QStringList &items) {
    QMenu *menu = view->addMenu(caption);
    menu->setObjectName(name);
    registry.AddItems(*menu, items);
    registry.FollowState(*menu);
    return menu;
  };
  registry.AddItems(*view, {u"miAlwaysOnTop"_s, u"-"_s, u"miWordWrap"_s, u"miLineNumbers"_s});
  // "None" comes first, then a separator, then the non-zero columns in table order.
  QStringList rulers = {RulerName(0), u"-"_s};
  for (const int column : KRulerColumns)
    if (column > 0) rulers << RulerName(column);
  submenu(u"&Ruler"_s, u"miRuler"_s, rulers);
  registry.AddItems(*view, {u"-"_s, u"miZoomIn"_s, u"miZoomOut"_s, u"miResetZoom"_s, u"-"_s, u"miShowWhitespace"_s,
                            u"miShowIndentGuide"_s, u"-"_s});
  QStringList browsers;
  for (const TBrowser &browser : FileBrowsers()) browsers << browser.Name;
  QMenu *viewIn = submenu(u"View Current File in"_s, u"miViewIn"_s, browsers);
  registry.AddItems(*view, {u"-"_s, u"miFollowFile"_s, u"-"_s});
  // Ctrl+Tab is added as a second shortcut, alongside Ctrl+PageDown from Commands().
  registry.AddAlternateShortcut(u"miTabNext"_s, QKeySequence(Qt::CTRL | Qt::Key_Tab));
  // Shift turns Tab into Backtab before the key reaches the shortcuts.
  registry.AddAlternateShortcut(u"miTabPrev"_s, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab));
  submenu(u"Tab"_s, u"miTabNav"_s,
          {u"miTabFirst"_s, u"miTabLast"_s, u"miTabNext"_s, u"miTabPrev"_s, u"-"_s, u"miTabFind"_s});
  // "View Current File in" itself follows the active document, as its items do.
  QObject::connect(view, &QMenu::aboutToShow, viewIn, [&c, viewIn] {
    // This runs each time View opens, because the submenu's own action is not one of the
    // registry's commands.
    viewIn->menuAction()->setEnabled(c.ActiveDoc() && !c.ActiveDoc()->FileName.isEmpty());
  });
  // Called after every item has been added to the View menu.
  registry.FollowState(*view);
}
