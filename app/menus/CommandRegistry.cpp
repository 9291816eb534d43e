/*
 * Turns command records into window-wide actions and keeps three lists in step: FCommands,
 * FActions at the same index, and FIndexOf mapping an action back to that index. Menus are filled
 * by name through Action, and FollowState links a menu's opening and closing to ShowState and
 * ReleaseState.
 */
#include "CommandRegistry.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

TCommandRegistry::TCommandRegistry(QWidget &window) : FWindow(window) {}

void TCommandRegistry::Add(std::vector<TCommand> commands) {
  for (TCommand &command : commands) {
    auto *action = new QAction(command.Caption, &FWindow);
    action->setObjectName(command.Name);
    action->setShortcut(command.Shortcut);
    action->setCheckable(bool(command.Checked));
    // The lambda holds its own copy of Run, because command is moved into FCommands below. An
    // empty Run does nothing.
    QObject::connect(action, &QAction::triggered, action, [run = command.Run] {
      if (run) run();
    });
    FWindow.addAction(action);
    // The index is taken before push_back, so it is the position the command is about to get.
    FIndexOf.emplace(action, FCommands.size());
    FActions.push_back(action);
    FCommands.push_back(std::move(command));
  }
}

void TCommandRegistry::AddAlternateShortcut(const QString &name, const QKeySequence &keys) const {
  if (QAction *action = Action(name)) action->setShortcuts(action->shortcuts() << keys);
}

QAction *TCommandRegistry::Action(const QString &name) const {
  // A linear search by name; when names repeat, the first one added wins.
  for (size_t i = 0; i < FCommands.size(); ++i)
    if (FCommands[i].Name == name) return FActions[i];
  return nullptr;
}

const TCommand *TCommandRegistry::CommandOf(const QAction *action) const {
  const auto found = FIndexOf.find(action);
  return found == FIndexOf.end() ? nullptr : &FCommands[found->second];
}

void TCommandRegistry::AddItems(QMenu &menu, const QStringList &names) const {
  for (const QString &name : names) {
    if (name == u"-") menu.addSeparator();
    else if (QAction *action = Action(name)) menu.addAction(action);
  }
}

void TCommandRegistry::FollowState(QMenu &menu) const {
  QObject::connect(&menu, &QMenu::aboutToShow, &menu, [this, &menu] { ShowState(menu); });
  QObject::connect(&menu, &QMenu::aboutToHide, &menu, [this, &menu] { ReleaseState(menu); });
}

void TCommandRegistry::ShowState(const QMenu &menu) const {
  for (QAction *action : menu.actions()) {
    const TCommand *command = CommandOf(action);
    if (!command) continue;
    // A command with no Enabled test is always enabled, and only commands with a Checked test get
    // their check mark set.
    action->setEnabled(!command->Enabled || command->Enabled());
    if (command->Checked) action->setChecked(command->Checked());
  }
}

void TCommandRegistry::ReleaseState(const QMenu &menu) const {
  for (QAction *action : menu.actions())
    if (CommandOf(action)) action->setEnabled(true);
}
