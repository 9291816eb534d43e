/*
 * Builds the Language menu from one model, BuildLanguageMenu. LanguageCommands walks it to make
 * one command per item with a tag, and AddLanguageMenu walks it again to build the submenus from
 * those commands' actions. All actions share one exclusive QActionGroup.
 */
#include "LanguageMenu.h"

#include "CommandContext.h"
#include "CommandRegistry.h"
#include "app/EditorDoc.h"
#include "app/EditorIndent.h"
#include "app/MainSettings.h"
#include "editor/Edit.h"
#include "highlight/HighlighterSet.h"
#include "highlight/LanguageMenu.h"

#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

namespace {

void miLanguageClick(TCommandContext &c, int tag) {
  TEditorDoc *doc = c.ActiveDoc();
  if (!doc) return;
  TMEEdit &editor = *doc->Editor;
  // The highlighter comes from the tag and is set before LangTag is stored.
  editor.SetHighlighter(c.Highlighters().ForLangTag(tag));
  doc->LangTag = tag;
  // Only when the setting is on and the tag is positive; otherwise the editor's indent is left as
  // it is.
  if (c.Settings().FIndentUseLangDefault && tag > 0)
    SetEditorIndent(editor, LangDefaultIndent(RepresentativeFileForLangTag(tag)));
  // Repaints with the new highlighting.
  editor.viewport()->update();
  c.UpdateStatus();
}

void AddCommands(TCommandContext &c, const TLanguageMenuItem &item, std::vector<TCommand> &commands) {
  // Items with a negative tag, such as submenus, get no command, but their children are still
  // visited.
  if (item.Tag >= 0) {
    const int tag = item.Tag;
    commands.push_back({item.Name.toString(), item.Caption.toString(), {}, [&c, tag] { miLanguageClick(c, tag); }, {},
                        [&c, tag] { return c.LanguageTagOf(c.ActiveDoc()) == tag; }});
  }
  for (const TLanguageMenuItem &sub : item.Items) AddCommands(c, sub, commands);
}

// The widgets mirror the model: a submenu for every item with items, a separator for the one
// without caption, the registry's action for every radio item, all of them in one group.
void AddItems(QMenu &menu, const TLanguageMenuItem &model, TCommandRegistry &registry, QActionGroup &group) {
  for (const TLanguageMenuItem &item : model.Items) {
    if (item.Caption.isEmpty()) {
      menu.addSeparator();
    } else if (!item.Items.isEmpty()) {
      QMenu *submenu = menu.addMenu(item.Caption.toString());
      submenu->setObjectName(item.Name.toString());
      AddItems(*submenu, item, registry, group);
    } else if (QAction *action = registry.Action(item.Name.toString())) {
      group.addAction(action);
      menu.addAction(action);
    }
  }
  registry.FollowState(menu);
}

}  // namespace

std::vector<TCommand> LanguageCommands(TCommandContext &c) {
  std::vector<TCommand> commands;
  AddCommands(c, BuildLanguageMenu(), commands);
  return commands;
}

void AddLanguageMenu(QMenuBar &bar, TCommandRegistry &registry) {
  // Built again here; its names match the commands because both come from BuildLanguageMenu.
  const TLanguageMenuItem model = BuildLanguageMenu();
  QMenu *language = bar.addMenu(model.Caption.toString());
  language->setObjectName(model.Name.toString());
  // The group is owned by the language menu through its parent. A QActionGroup is exclusive by
  // default, so checking one language unchecks the rest.
  AddItems(*language, model, registry, *new QActionGroup(language));
}
