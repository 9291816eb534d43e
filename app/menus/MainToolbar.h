#pragma once
// The toolbar (tbMain): its buttons as a table, each choosing a command of the registry, drawn with
// the glyphs of the FontAwesome icon font when that font is at hand, else with their hints as text.
#include <QStringList>

class QMainWindow;
class QToolBar;
class TCommandRegistry;

QToolBar *AddMainToolbar(QMainWindow &window, const TCommandRegistry &registry);

// Where the icon font is looked for, in order: "fonts" beside the program, beside it, the system's.
QStringList IconFontFiles();
// The icon font's family for this process; empty when no file holds the expected font.
QString IconFontFamily();
