/*
 * Supplies the Edit menu's commands and the editor menu's own cut, copy, paste and delete. The mi
 * commands go through Route: when the keyboard is in a plain Qt line or text box, the action goes
 * to that box; otherwise RunOnEditor acts on the active editor. Enabled makes the same choice to
 * set the menu's state. The cm commands skip the field check and act on the editor. Commands that
 * change text check WritableEditor first.
 */
#include "EditCommands.h"

#include "CommandContext.h"
#include "app/EditorDoc.h"
#include "editor/Edit.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

using namespace Qt::Literals::StringLiterals;

namespace {

enum class TEditAction { Undo, Redo, Cut, Copy, Paste, SelectAll };

// The focused single- or multi-line edit box, when the keyboard is in one (never the editor).
class TPlainField {
 public:
  // Focus is read once, when the object is made. At most one cast succeeds, because the three
  // classes are unrelated widgets.
  TPlainField() {
    QWidget *focus = QApplication::focusWidget();
    FLine = qobject_cast<QLineEdit *>(focus);
    FPlain = qobject_cast<QPlainTextEdit *>(focus);
    FRich = qobject_cast<QTextEdit *>(focus);
  }
  explicit operator bool() const { return FLine || FPlain || FRich; }

  bool HasSelection() const {
    if (FLine) return FLine->hasSelectedText();
    if (FPlain) return FPlain->textCursor().hasSelection();
    // A field with none of the three set answers false.
    return FRich && FRich->textCursor().hasSelection();
  }

  void Do(TEditAction action) const {
    if (FLine) Do(*FLine, action);
    else if (FPlain) Do(*FPlain, action);
    else if (FRich) Do(*FRich, action);
  }

 private:
  // A field has no redo of its own on this road; the menu shows Redo disabled for it.
  template <class TField>
  static void Do(TField &field, TEditAction action) {
    switch (action) {
      case TEditAction::Undo: field.undo(); break;
      case TEditAction::Redo: break;
      case TEditAction::Cut: field.cut(); break;
      case TEditAction::Copy: field.copy(); break;
      case TEditAction::Paste: field.paste(); break;
      case TEditAction::SelectAll: field.selectAll(); break;
    }
  }

  QLineEdit *FLine = nullptr;
  QPlainTextEdit *FPlain = nullptr;
  QTextEdit *FRich = nullptr;
};

// The active editor when its text may change: not read-only, nor while its file is still arriving.
TMEEdit *WritableEditor(TCommandContext &c) {
  const TEditorDoc *doc = c.ActiveDoc();
  return doc && doc->Editor && !doc->IsLoading && !doc->Editor->ReadOnly() ? doc->Editor : nullptr;
}

void RunOnEditor(TCommandContext &c, TEditAction action) {
  TMEEdit *editor = c.ActiveEditor();
  if (!editor) return;
  switch (action) {
    case TEditAction::Undo: editor->Undo(); break;
    case TEditAction::Redo: editor->Redo(); break;
    case TEditAction::Cut:
      // Only Cut and Paste check writability; Undo, Redo, Copy and Select All act on any active
      // editor.
      if (!WritableEditor(c)) return;
      // With no selection, Cut takes the whole current line, including its line break unless it is
      // the last line.
      if (!editor->SelAvail()) SelectCurrentLine(*editor);
      editor->CutToClipboard();
      break;
    case TEditAction::Copy:
      if (editor->SelAvail()) {
        editor->CopyToClipboard();
      } else {
        // With no selection, Copy takes the whole line and then collapses the selection to the
        // line's start, leaving the caret at column 1.
        SelectCurrentLine(*editor);
        editor->CopyToClipboard();
        const TBufferCoord start = editor->BlockBegin();
        editor->SetCaretAndSelection(start, start, start);
      }
      break;
    case TEditAction::Paste:
      if (WritableEditor(c)) editor->PasteFromClipboard();
      break;
    case TEditAction::SelectAll: editor->SelectAll(); break;
  }
}

void Route(TCommandContext &c, TEditAction action) {
  // The field is looked up at each call, so the focus at the moment of the click or shortcut
  // decides where the action goes.
  if (const TPlainField field; field) field.Do(action);
  else RunOnEditor(c, action);
}

// What the menu shows for a command: the field's state when one has the keyboard, else the editor's.
bool Enabled(TCommandContext &c, TEditAction action) {
  if (const TPlainField field; field) {
    switch (action) {
      // Redo is disabled for fields because Do ignores it there. Undo, Paste and Select All stay
      // enabled whatever the field's state.
      case TEditAction::Redo: return false;
      case TEditAction::Cut:
      case TEditAction::Copy: return field.HasSelection();
      default: return true;
    }
  }
  const TMEEdit *editor = c.ActiveEditor();
  const TMEEdit *writable = WritableEditor(c);
  switch (action) {
    case TEditAction::Undo: return editor && editor->CanUndo();
    case TEditAction::Redo: return editor && editor->CanRedo();
    case TEditAction::Cut: return writable != nullptr;
    case TEditAction::Copy:
    case TEditAction::SelectAll: return editor != nullptr;
    case TEditAction::Paste: return writable && writable->CanPaste();
  }
  // Reached only for a value outside the enum.
  return false;
}

void cmDeleteClick(TCommandContext &c) {
  // Delete needs a selection; unlike Cut, it never falls back to the current line.
  if (TMEEdit *editor = WritableEditor(c); editor && editor->SelAvail()) editor->SetSelText(QString());
}

}  // namespace

void SelectCurrentLine(TMEEdit &editor) {
  const TMEEditUpdate update(editor);
  const int line = editor.CaretY();
  const TBufferCoord start{1, line};
  const TBufferCoord end = line < editor.LineCount() ? TBufferCoord{1, line + 1}
                                                     : TBufferCoord{int(editor.LineText(line).size()) + 1, line};
  editor.SetCaretAndSelection(end, start, end);
}

std::vector<TCommand> EditCommands(TCommandContext &c) {
  const auto command = [&c](QString name, QString caption, QKeySequence key, TEditAction action) {
    // The lambdas hold c by reference, so the context must outlive the registered commands.
    return TCommand{std::move(name), std::move(caption), std::move(key), [&c, action] { Route(c, action); },
                    [&c, action] { return Enabled(c, action); }, {}};
  };
  // The editor's menu is the editor's own: no field of the window is in play there.
  const auto editorCommand = [&c](QString name, QString caption, TEditAction action) {
    return TCommand{std::move(name), std::move(caption), {}, [&c, action] { RunOnEditor(c, action); },
                    [&c, action] {
                      // In the editor's menu, Copy needs only an editor, Cut needs a writable one,
                      // and Paste needs a writable one that can paste.
                      if (action == TEditAction::Copy) return c.ActiveEditor() != nullptr;
                      const TMEEdit *writable = WritableEditor(c);
                      return writable && (action == TEditAction::Cut || writable->CanPaste());
                    },
                    {}};
  };
  return {
      command(u"miUndo"_s, u"&Undo"_s, QKeySequence(u"Ctrl+Z"_s), TEditAction::Undo),
      command(u"miRedo"_s, u"&Redo"_s, QKeySequence(u"Ctrl+Y"_s), TEditAction::Redo),
      command(u"miCut"_s, u"Cu&t"_s, QKeySequence(u"Ctrl+X"_s), TEditAction::Cut),
      command(u"miCopy"_s, u"&Copy"_s, QKeySequence(u"Ctrl+C"_s), TEditAction::Copy),
      command(u"miPaste"_s, u"&Paste"_s, QKeySequence(u"Ctrl+V"_s), TEditAction::Paste),
      command(u"miSelectAll"_s, u"Select &All"_s, QKeySequence(u"Ctrl+A"_s), TEditAction::SelectAll),
      editorCommand(u"cmCut"_s, u"Cut"_s, TEditAction::Cut),
      editorCommand(u"cmCopy"_s, u"Copy"_s, TEditAction::Copy),
      editorCommand(u"cmPaste"_s, u"Paste"_s, TEditAction::Paste),
      {u"cmDelete"_s, u"Delete"_s, {}, [&c] { cmDeleteClick(c); },
       [&c] { return WritableEditor(c) && WritableEditor(c)->SelAvail(); }, {}},
  };
}
