// What the menus show enabled after scripted states of the active document (untitled, modified,
// loading, read-only, kinds of selection), and where the Edit commands go: a focused edit box of
// the window, else the active editor, with whole-line cut and copy when nothing is selected.
#include "AppTestUtil.h"

#include "app/menus/Command.h"
#include "platform/Clipboard.h"

#include <QLineEdit>
#include <QMenu>

namespace {

// Scripted starting conditions of the active document. Each enumerator is built by one case of the
// switch in enabling(), and each row of enabling_data() names one of them.
enum TState {
  stUntitled,
  stTyped,
  stFile,
  stFileModified,
  stLoading,
  stReadOnly,
  stSelWord,
  stSelPath,
  stSelUrl,
  stSelInteger,
  stSelRegistryKey,
  stSelLong,
  stSelTwoLines
};

// The commands whose enabling the table pins, in this order.
const QStringList KWatched = {"miUndo",   "miRedo",       "miCut",         "miCopy",         "miPaste",
                              "miSelectAll", "miSave",    "miSaveAs",      "miOpenFolder",   "miReloadFile",
                              "miRecycle", "miEncAnsi",   "miConvAnsi",    "miViewFirefox",  "cmCut",
                              "cmCopy",    "cmPaste",     "cmDelete",      "cmUpper",        "cmGoogle",
                              "cmViewPageSource", "cmTimestampIsoDate", "cmOpenRegedit"};

// Walks KWatched in the outer loop, so names come out in KWatched's order rather than the window's
// registration order. That lets QCOMPARE match the table rows element by element. A command with
// no Enabled callback counts as enabled. A watched name that has no command is left out, and a
// name registered twice would be listed twice.
QStringList EnabledOf(TfrmMain &w) {
  QStringList enabled;
  for (const QString &name : KWatched)
    for (const TCommand &command : w.Commands().Commands())
      if (command.Name == name && (!command.Enabled || command.Enabled())) enabled << name;
  return enabled;
}

// Selects all of the one line typed into the untitled tab.
void TypeSelected(TMEEdit *editor, const QString &text) {
  Type(editor, text);
  // Selecting after typing keeps the typing in the undo history and the document modified. This is
  // why every selection row also expects miUndo and miSave.
  editor->SelectAll();
}

}  // namespace

// Registers TState with the meta-type system so QTest::addColumn<TState> and QFETCH can carry it
// through data rows.
Q_DECLARE_METATYPE(TState)

class TestMenuState : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void init();
  void enabling_data();
  void enabling();
  void routing_data();
  void routing();
  void ctrlCInTheEditorCopiesTheLine();
  void focusedEditBoxTakesTheCommands();
  void deleteRemovesOnlyASelection();

 private:
  // A fresh temporary folder for each test function. Replacing it in init() destroys the previous
  // one together with the files a test made there.
  std::unique_ptr<QTemporaryDir> FDir;
};

void TestMenuState::init() {
  FDir = std::make_unique<QTemporaryDir>();
  // Known clipboard content for every test. The paste row of routing expects to insert "clip", and
  // the copy and cut rows expect it to be overwritten.
  SetClipboardText("clip");
}

// Each expected list must be written in KWatched order, because EnabledOf reports that order and
// the lists are compared as sequences.
void TestMenuState::enabling_data() {
  QTest::addColumn<TState>("state");
  QTest::addColumn<QStringList>("enabled");
  // An empty untitled tab has nothing to undo, so only Save As is offered. It has no file, so
  // there is no folder, reload, recycle or encoding command, though miConvAnsi stays on. Cut and
  // Copy are on without a selection, and Paste is on because init() put text on the clipboard.
  QTest::newRow("untitled") << stUntitled
                            << QStringList{"miCut", "miCopy", "miPaste", "miSelectAll", "miSaveAs", "miConvAnsi",
                                           "cmCut", "cmCopy", "cmPaste"};
  QTest::newRow("untitled_typed_can_undo_and_save")
      << stTyped
      << QStringList{"miUndo", "miCut", "miCopy", "miPaste", "miSelectAll", "miSave", "miSaveAs", "miConvAnsi",
                     "cmCut", "cmCopy", "cmPaste"};
  QTest::newRow("file_offers_its_folder_reload_and_encodings")
      << stFile
      << QStringList{"miCut", "miCopy", "miPaste", "miSelectAll", "miSaveAs", "miOpenFolder", "miReloadFile",
                     "miRecycle", "miEncAnsi", "miConvAnsi", "miViewFirefox", "cmCut", "cmCopy", "cmPaste"};
  QTest::newRow("file_modified")
      << stFileModified
      << QStringList{"miUndo", "miCut", "miCopy", "miPaste", "miSelectAll", "miSave", "miSaveAs", "miOpenFolder",
                     "miReloadFile", "miRecycle", "miEncAnsi", "miConvAnsi", "miViewFirefox", "cmCut", "cmCopy",
                     "cmPaste"};
  // Nothing that rewrites or reloads the document while its text is still arriving.
  QTest::newRow("loading_only_reads")
      << stLoading
      << QStringList{"miCopy", "miSelectAll", "miSaveAs", "miOpenFolder", "miRecycle", "miViewFirefox", "cmCopy"};
  // Unlike the loading row, a finished read-only file keeps Reload and the encoding commands. It
  // loses Undo, Cut, Paste and the editor menu's Cut and Paste.
  QTest::newRow("read_only_editor")
      << stReadOnly
      << QStringList{"miCopy", "miSelectAll", "miSaveAs", "miOpenFolder", "miReloadFile", "miRecycle", "miEncAnsi",
                     "miConvAnsi", "miViewFirefox", "cmCopy"};
  // Enabling shared by every selection row. Each row then adds only the commands that depend on
  // what the selected text looks like. cmDelete and cmUpper appear only here, so they need a
  // selection.
  const QStringList selected = {"miUndo", "miCut", "miCopy", "miPaste", "miSelectAll", "miSave", "miSaveAs",
                                "miConvAnsi", "cmCut", "cmCopy", "cmPaste", "cmDelete", "cmUpper"};
  QTest::newRow("selected_word") << stSelWord << selected + QStringList{"cmGoogle"};
  QTest::newRow("selected_path") << stSelPath << selected + QStringList{"cmGoogle"};
  QTest::newRow("selected_url") << stSelUrl << selected + QStringList{"cmGoogle", "cmViewPageSource"};
  QTest::newRow("selected_integer") << stSelInteger << selected + QStringList{"cmGoogle", "cmTimestampIsoDate"};
  QTest::newRow("selected_registry_key") << stSelRegistryKey << selected + QStringList{"cmGoogle", "cmOpenRegedit"};
  // 501 characters, one past 500, turns cmGoogle off. So does a selection spanning two lines in
  // the next row.
  QTest::newRow("selected_over_500_no_search") << stSelLong << selected;
  QTest::newRow("selected_two_lines_no_search") << stSelTwoLines << selected;
}

void TestMenuState::enabling() {
  QFETCH(TState, state);
  QFETCH(QStringList, enabled);
  // Kept alive for the whole test so any message box raised while a state is built goes through
  // the scripted boxes.
  TScriptedBoxes boxes;
  auto w = MakeWindow(*FDir);
  TMEEdit *editor = w->ActiveEditor();
  // Two short lines, created for every row though only the file rows open it.
  const QString small = MakeFile(*FDir, "a.txt", "alpha\nbeta\n");
  switch (state) {
    case stUntitled: break;
    case stTyped: Type(editor, "typed"); break;
    case stFile: w->OpenFile(small); break;
    case stFileModified:
      w->OpenFile(small);
      // Re-reads the active editor, because `editor` was taken before the file opened.
      Type(w->ActiveEditor(), "x");
      break;
    // 300000 lines of five bytes is 1,500,000 bytes. That is large enough for the load to be still
    // running when the menus are read.
    case stLoading: w->OpenFile(MakeFile(*FDir, "big.log", QByteArray("line\n").repeated(300000))); break;
    case stReadOnly:
      w->OpenFile(small);
      w->ActiveEditor()->SetReadOnly(true);
      break;
    case stSelWord: TypeSelected(editor, "alpha"); break;
    case stSelPath: TypeSelected(editor, "/etc/hosts"); break;
    case stSelUrl: TypeSelected(editor, "https://example.org/"); break;
    case stSelInteger: TypeSelected(editor, "1700000000"); break;
    case stSelRegistryKey: TypeSelected(editor, "HKEY_CURRENT_USER\\Software"); break;
    case stSelLong: TypeSelected(editor, QString(501, 'a')); break;
    // The CRLF break makes the selection span two lines.
    case stSelTwoLines: TypeSelected(editor, "a\r\nb"); break;
  }
  // Guards the row itself: exactly one load must be running in the loading row and none elsewhere.
  // Otherwise a load that finished early would silently test the plain file state.
  QCOMPARE(w->ActiveLoads(), state == stLoading ? 1 : 0);
  QCOMPARE(EnabledOf(*w), enabled);
  // Waits for the outstanding load only after the menus were read mid-load, so the window is not
  // torn down while text is still arriving.
  QVERIFY(WaitForLoads(*w));
}

// caretLine is the 1-based line the caret sits on. selectLine selects that line's one character.
// after, clipboard and selectionAfter are the editor text, clipboard text and selection state
// expected once the command has run.
void TestMenuState::routing_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("caretLine");
  QTest::addColumn<bool>("selectLine");
  QTest::addColumn<QString>("command");
  QTest::addColumn<QString>("after");
  QTest::addColumn<QString>("clipboard");
  QTest::addColumn<bool>("selectionAfter");
  // Five one-character lines with CRLF breaks and no break after the last.
  const QString five = "1\r\n2\r\n3\r\n4\r\n5";
  QTest::newRow("copy_middle_line_with_its_break") << five << 3 << false << "miCopy" << five << "3\n" << false;
  // The last line has no break, so only "5" is copied.
  QTest::newRow("copy_last_line_without_break") << five << 5 << false << "miCopy" << five << "5" << false;
  // With a selection, copy takes just the selected "2" and leaves the selection in place.
  QTest::newRow("copy_keeps_a_selection") << five << 2 << true << "miCopy" << five << "2" << true;
  QTest::newRow("cut_line_3_of_5_removes_it") << five << 3 << false << "miCut" << "1\r\n2\r\n4\r\n5" << "3\n"
                                              << false;
  QTest::newRow("cut_last_line_leaves_its_break") << five << 5 << false << "miCut" << "1\r\n2\r\n3\r\n4\r\n" << "5"
                                                  << false;
  QTest::newRow("editor_menu_copy_is_whole_line_too") << five << 1 << false << "cmCopy" << five << "1\n" << false;
  QTest::newRow("editor_menu_cut_is_whole_line_too") << five << 1 << false << "cmCut" << "2\r\n3\r\n4\r\n5" << "1\n"
                                                     << false;
  // The "clip" set by init() replaces the selected "2", and no selection remains.
  QTest::newRow("paste_replaces_the_selection") << five << 2 << true << "miPaste" << "1\r\nclip\r\n3\r\n4\r\n5"
                                                << "clip" << false;
}

void TestMenuState::routing() {
  QFETCH(QString, text);
  QFETCH(int, caretLine);
  QFETCH(bool, selectLine);
  QFETCH(QString, command);
  QFETCH(QString, after);
  QFETCH(QString, clipboard);
  QFETCH(bool, selectionAfter);
  auto w = MakeWindow(*FDir);
  TMEEdit *editor = w->ActiveEditor();
  editor->SetText(text);
  // Column 2 is past the line's only character. The whole-line commands must therefore take the
  // caret's line, not text at the caret.
  const TBufferCoord caret{2, caretLine};
  editor->SetCaretXY(caret);
  if (selectLine)
    editor->SetCaretAndSelection({2, caretLine}, {1, caretLine}, {2, caretLine});
  RunCommand(*w, command);
  QCOMPARE(editor->GetText(), after);
  QCOMPARE(ClipboardText(), clipboard);
  QCOMPARE(editor->SelAvail(), selectionAfter);
  // A whole-line copy without a selection moves the caret to column 1 of the same line. Cut rows
  // are not checked here, since their line is gone.
  if (command.endsWith("Copy") && !selectLine) QCOMPARE(editor->CaretXY(), (TBufferCoord{1, caretLine}));
}

// The key reaches the window's command, not the editor's own plain copy.
void TestMenuState::ctrlCInTheEditorCopiesTheLine() {
  auto w = MakeWindow(*FDir);
  w->show();
  // Key clicks reach the window's shortcuts only once the window is active.
  QVERIFY(QTest::qWaitForWindowActive(w.get()));
  TMEEdit *editor = w->ActiveEditor();
  editor->SetText("one\r\ntwo");
  editor->SetCaretXY({2, 1});
  editor->setFocus();
  // No selection and the caret inside "one": the clipboard gets the whole line with an LF, which a
  // plain editor copy would not produce.
  QTest::keyClick(editor, Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(ClipboardText(), "one\n");
  QTest::keyClick(editor, Qt::Key_X, Qt::ControlModifier);
  QCOMPARE(editor->GetText(), "two");
}

void TestMenuState::focusedEditBoxTakesTheCommands() {
  auto w = MakeWindow(*FDir);
  TMEEdit *editor = w->ActiveEditor();
  editor->SetText("editor text");
  // Created as a child of the window, which owns and deletes it.
  auto *field = new QLineEdit("field text", w.get());
  w->show();
  QVERIFY(QTest::qWaitForWindowActive(w.get()));
  field->setFocus();
  // Focus arrives through events, so QTRY_VERIFY polls until the field really has it.
  QTRY_VERIFY(field->hasFocus());
  // Same rule as EnabledOf, for one name. An unknown name reads as disabled.
  const auto enabled = [&w](const QString &name) {
    for (const TCommand &command : w->Commands().Commands())
      if (command.Name == name) return !command.Enabled || command.Enabled();
    return false;
  };
  // No selection in the field: nothing to cut or copy, whatever the editor holds.
  field->deselect();
  // With the field focused, its empty selection decides Cut and Copy, even though the editor holds
  // text.
  QVERIFY(!enabled("miCut") && !enabled("miCopy") && !enabled("miRedo"));
  QVERIFY(enabled("miUndo") && enabled("miPaste"));
  RunCommand(*w, "miSelectAll");
  QCOMPARE(field->selectedText(), "field text");
  QVERIFY(!editor->SelAvail());
  QVERIFY(enabled("miCut") && enabled("miCopy"));
  RunCommand(*w, "miCopy");
  QCOMPARE(ClipboardText(), "field text");
  RunCommand(*w, "miCut");
  QCOMPARE(field->text(), "");
  // Undo restores the field's cut. The editor's text and unmodified state show that no step of the
  // sequence touched it.
  RunCommand(*w, "miUndo");
  QCOMPARE(field->text(), "field text");
  QCOMPARE(editor->GetText(), "editor text");
  QVERIFY(!editor->Modified());
  // The shortcut goes the same way.
  field->setSelection(0, 5);
  QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(ClipboardText(), "field");
}

void TestMenuState::deleteRemovesOnlyASelection() {
  auto w = MakeWindow(*FDir);
  TMEEdit *editor = w->ActiveEditor();
  editor->SetText("alpha beta");
  // Caret inside "alpha" with nothing selected.
  editor->SetCaretXY({3, 1});
  // Unlike Cut and Copy, cmDelete has no whole-line form, so the text stays as it was.
  RunCommand(*w, "cmDelete");
  QCOMPARE(editor->GetText(), "alpha beta");
  // Selects columns 1 to 7, "alpha " with its trailing blank, so deleting it leaves "beta".
  editor->SetCaretAndSelection({7, 1}, {1, 1}, {7, 1});
  RunCommand(*w, "cmDelete");
  QCOMPARE(editor->GetText(), "beta");
  // A single Undo brings back the whole deleted selection.
  RunCommand(*w, "miUndo");
  QCOMPARE(editor->GetText(), "alpha beta");
}

QTEST_MAIN(TestMenuState)
#include "test_menu_state.moc"
