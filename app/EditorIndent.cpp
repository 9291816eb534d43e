/*
 * Sets the tab width, then clears eoTabsToSpaces and sets it back only without tabs, leaving other
 * options untouched.
 */
#include "EditorIndent.h"

#include "editor/Edit.h"

void SetEditorIndent(TMEEdit &editor, TLangIndent indent) {
  editor.SetTabWidth(indent.Width);
  TMEEditorOptions options = editor.Options() & ~TMEEditorOptions(eoTabsToSpaces);
  if (!indent.UseTabs) options |= eoTabsToSpaces;
  editor.SetOptions(options);
}
