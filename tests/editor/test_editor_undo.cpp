// Undo through the editor: how its edits group, what one Undo or Redo replays, where the caret
// goes, the Modified flag.
#include "EditorTestUtil.h"

#include <QRandomGenerator>
#include <QSignalSpy>

// Qt Test runs each private slot as a test, and each slot ending in _data supplies the rows for
// the test of the same name without that suffix.
class TestEditorUndo : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void typingIsOneGroupPerCharacter();
  void typedRunsUndoAsOneStep_data();
  void typedRunsUndoAsOneStep();
  void backspaceRunIsOneGroupPerPress();
  void pasteUndoneAndRedoneInOneStep();
  void overwrittenSelectionComesBack();
  void multiLineReplaceIsOneStep();
  void indentIsOneStep_data();
  void indentIsOneStep();
  void virtualSpacePaddingIsUndone();
  void newEditEmptiesRedo();
  void undoOnEmptyStackReportsNothing();
  void randomEditsUndoAndRedoExactly();
  void selLinesEndsAsSelText_data();
  void selLinesEndsAsSelText();
};

// Calls Undo until CanUndo turns false, so the editor is left at its oldest text; returns 0 on an
// empty stack, and each count is one replayed group.
static int UndoSteps(TMEEdit &edit) {
  int steps = 0;
  for (; edit.CanUndo(); ++steps) edit.Undo();
  return steps;
}

// SetSelText calls outside the keyboard path do not join a typing run, so three calls give three
// groups, g1 to g3.
void TestEditorUndo::typingIsOneGroupPerCharacter() {
  TMEEdit edit;
  SetLines(edit, "ab");
  edit.SetCaretXY({3, 1});
  for (QChar c : QStringLiteral("xyz")) edit.SetSelText(QString(c));
  QCOMPARE(edit.Document().UndoList().DebugDump(), QStringLiteral("undo:\n"
                                                                  "  ins g1 (3,1)-(4,1) \"x\"\n"
                                                                  "  ins g2 (4,1)-(5,1) \"y\"\n"
                                                                  "  ins g3 (5,1)-(6,1) \"z\"\n"
                                                                  "redo:\n"));
  edit.Undo();
  // One Undo takes back only "z", and the caret lands where that insertion began, (5,1).
  QCOMPARE(DumpEdit(edit), QStringLiteral("abxy caret=(5,1) sel=(5,1)-(5,1)"));
  QCOMPARE(UndoSteps(edit), 2);
  QCOMPARE(DumpEdit(edit), QStringLiteral("ab caret=(3,1) sel=(3,1)-(3,1)"));
}

// afterOneUndo joins lines with "|", as DumpLines prints them, and steps counts every Undo needed,
// the first one included.
void TestEditorUndo::typedRunsUndoAsOneStep_data() {
  QTest::addColumn<QString>("script");
  QTest::addColumn<QString>("afterOneUndo");
  QTest::addColumn<int>("steps");
  // Words separated by spaces: "'text" types text, "+N" lets N ms pass, "Left", "Right", "Enter",
  // "BS", "Shift" are keys, "set:x" replaces the selection with x, "ins:x" puts x at the start.
  QTest::newRow("runIsOneStep") << "'abc" << "" << 1;
  QTest::newRow("caretMoveEndsRun") << "'ab Left Right 'c" << "ab" << 2;
  // The run breaks when a pause reaches 1000 ms; the next row shows 999 ms between keys keeping
  // "abcd" in one step.
  QTest::newRow("secondPauseEndsRun") << "'ab +1000 'c" << "ab" << 2;
  QTest::newRow("shorterPauseKeepsRun") << "'ab +999 'c +999 'd" << "" << 1;
  // Three steps: "ab", the line break, then "c", so one Undo leaves "ab" followed by an empty
  // line.
  QTest::newRow("enterIsAStepOfItsOwn") << "'ab Enter 'c" << "ab|" << 3;
  // Undoing the run that starts after the backspace leaves "a", and two more steps restore "b" and
  // remove "ab".
  QTest::newRow("backspaceEndsRun") << "'ab BS 'c" << "a" << 3;
  QTest::newRow("shiftForCapitalsKeepsRun") << "'a Shift 'B" << "" << 1;
  QTest::newRow("otherEditEndsRun") << "'ab set:x 'c" << "abx" << 3;
  // The caret stays where the run left it, but the text changed under it.
  QTest::newRow("editElsewhereEndsRun") << "'ab Enter 'cd ins:00 'e" << "00ab|cd" << 5;
}

void TestEditorUndo::typedRunsUndoAsOneStep() {
  QFETCH(QString, script);
  QFETCH(QString, afterOneUndo);
  QFETCH(int, steps);
  TMEEdit edit;
  // The fake clock starts at 0 and moves only on "+N" words, so run timing depends on the script
  // and not on the machine's speed.
  qint64 now = 0;
  edit.SetTypingClock([&now] { return now; });
  static const QHash<QString, Qt::Key> keys = {{"Left", Qt::Key_Left},   {"Right", Qt::Key_Right},
                                               {"Enter", Qt::Key_Return}, {"BS", Qt::Key_Backspace},
                                               {"Shift", Qt::Key_Shift}};
  for (const QString &word : script.split(u' ')) {
    // keyClicks sends one key event per character, so text goes through the editor's keyboard
    // handling, where runs are grouped.
    if (word.startsWith(u'\'')) QTest::keyClicks(&edit, word.mid(1));
    else if (word.startsWith(u'+')) now += word.mid(1).toInt();
    else if (word.startsWith("set:")) edit.SetSelText(word.mid(4));
    else if (word.startsWith("ins:")) edit.Document().InsertTextAt({1, 1}, word.mid(4), true);
    else QTest::keyClick(&edit, keys.value(word), word == "Shift" ? Qt::ShiftModifier : Qt::NoModifier);
  }
  edit.Undo();
  QCOMPARE(DumpLines(edit.Lines().Lines()), afterOneUndo);
  // The first Undo was already done, so one is added to the steps that remain.
  QCOMPARE(UndoSteps(edit) + 1, steps);
}

void TestEditorUndo::backspaceRunIsOneGroupPerPress() {
  TMEEdit edit;
  SetLines(edit, "abcde");
  edit.SetCaretXY({6, 1});
  // Five presses at the end of "abcde" empty the text, each press in its own group.
  for (int i = 0; i < 5; ++i) edit.DeleteLastChar();
  QCOMPARE(edit.GetText(), QString());
  edit.Undo();
  QCOMPARE(DumpEdit(edit), QStringLiteral("a caret=(2,1) sel=(2,1)-(2,1)"));
  // After the first Undo brings back "a", four more bring back "bcde", one character at a time.
  QCOMPARE(UndoSteps(edit), 4);
  QCOMPARE(DumpEdit(edit), QStringLiteral("abcde caret=(6,1) sel=(6,1)-(6,1)"));
}

void TestEditorUndo::pasteUndoneAndRedoneInOneStep() {
  TMEEdit edit;
  SetLines(edit, "ab");
  edit.SetCaretXY({2, 1});
  edit.SetSelText(QStringLiteral("x\r\ny\r\nz"));
  QCOMPARE(DumpEdit(edit), QStringLiteral("ax|y|zb caret=(2,3) sel=(2,3)-(2,3)"));
  edit.Undo();
  QCOMPARE(DumpEdit(edit), QStringLiteral("ab caret=(2,1) sel=(2,1)-(2,1)"));
  QVERIFY(!edit.CanUndo());
  edit.Redo();
  QCOMPARE(DumpEdit(edit), QStringLiteral("ax|y|zb caret=(2,3) sel=(2,3)-(2,3)"));
  QVERIFY(!edit.CanRedo());
}

void TestEditorUndo::overwrittenSelectionComesBack() {
  TMEEdit edit;
  SetLines(edit, "abcd");
  edit.SetCaretAndSelection({4, 1}, {2, 1}, {4, 1});
  edit.SetSelText(QStringLiteral("x"));
  // The deletion of the selection and the insertion share group g1, so a single Undo replays both.
  QCOMPARE(edit.Document().UndoList().DebugDump(), QStringLiteral("undo:\n"
                                                                  "  del g1 (2,1)-(4,1) \"bc\"\n"
                                                                  "  ins g1 (2,1)-(3,1) \"x\"\n"
                                                                  "redo:\n"));
  edit.Undo();
  // The caret returns to where it was, but the selection is not reselected.
  QCOMPARE(DumpEdit(edit), QStringLiteral("abcd caret=(4,1) sel=(4,1)-(4,1)"));
}

// A text tool replaces a multi-line selection with multi-line text in one SetSelText.
void TestEditorUndo::multiLineReplaceIsOneStep() {
  TMEEdit edit;
  SetLines(edit, "one|two|three|four");
  edit.SetCaretAndSelection({3, 3}, {2, 2}, {3, 3});
  edit.SetSelText(QStringLiteral("A\r\nB\nC"));
  // A lone "\n" also breaks the line, so the three inserted lines merge with "t" before them and
  // "ree" after them.
  QCOMPARE(DumpLines(edit.Lines().Lines()), QStringLiteral("one|tA|B|Cree|four"));
  QCOMPARE(edit.Document().UndoList().DebugDump(), QStringLiteral("undo:\n"
                                                                  "  del g1 (2,2)-(3,3) \"wo\\r\\nth\"\n"
                                                                  "  ins g1 (2,2)-(2,4) \"A\\r\\nB\\nC\"\n"
                                                                  "redo:\n"));
  edit.Undo();
  QCOMPARE(DumpEdit(edit), QStringLiteral("one|two|three|four caret=(3,3) sel=(3,3)-(3,3)"));
  edit.Redo();
  // Redo puts the caret at the end recorded in the ins record, (2,4), just after "C".
  QCOMPARE(DumpEdit(edit), QStringLiteral("one|tA|B|Cree|four caret=(2,4) sel=(2,4)-(2,4)"));
}

void TestEditorUndo::indentIsOneStep_data() {
  QTest::addColumn<int>("tabWidth");
  QTest::addColumn<bool>("unindent");
  QTest::newRow("indent") << 4 << false;
  QTest::newRow("unindent") << 4 << true;
  // One-space insertions must not join the typing group before them.
  QTest::newRow("indent_tab_width_1_after_typing") << 1 << false;
}

void TestEditorUndo::indentIsOneStep() {
  QFETCH(int, tabWidth);
  QFETCH(bool, unindent);
  TMEEdit edit;
  edit.SetTabWidth(tabWidth);
  SetLines(edit, "  a|  b||  c");
  edit.SetCaretXY({4, 4});
  // Typing "x" at (4,4), the end of "  c", makes a group just before the indent.
  edit.SetSelText(QStringLiteral("x"));
  edit.SelectAll();
  edit.IndentLines(unindent);
  QVERIFY(DumpLines(edit.Lines().Lines()) != QStringLiteral("  a|  b||  cx"));
  edit.Undo();
  QCOMPARE(DumpLines(edit.Lines().Lines()), QStringLiteral("  a|  b||  cx"));
  // The first Undo removes only the indent; the typed "x" and the caret after it remain.
  QCOMPARE(Pos(edit.CaretXY()), QStringLiteral("(5,4)"));
  edit.Undo();
  // Only a second Undo removes "x", which shows the indent group did not join the typing group.
  QCOMPARE(DumpLines(edit.Lines().Lines()), QStringLiteral("  a|  b||  c"));
}

void TestEditorUndo::virtualSpacePaddingIsUndone() {
  TMEEdit edit;
  edit.SetScrollOptions(eoScrollPastEol);
  SetLines(edit, "abc");
  // Column 10 lies six columns past the end of "abc", which eoScrollPastEol allows.
  edit.SetCaretXY({10, 1});
  edit.SetSelText(QStringLiteral("x"));
  // Spaces fill columns 4 to 9 so that "x" lands at column 10.
  QCOMPARE(DumpLines(edit.Lines().Lines()), QStringLiteral("abc      x"));
  edit.Undo();
  // Undo removes the padding with the "x", and the caret stays in virtual space at column 10.
  QCOMPARE(DumpEdit(edit), QStringLiteral("abc caret=(10,1) sel=(10,1)-(10,1)"));
  edit.Redo();
  QCOMPARE(DumpEdit(edit), QStringLiteral("abc      x caret=(11,1) sel=(11,1)-(11,1)"));
}

void TestEditorUndo::newEditEmptiesRedo() {
  TMEEdit edit;
  edit.SetSelText(QStringLiteral("a"));
  edit.SetSelText(QStringLiteral("b"));
  // Leaves "a" with "b" waiting on the redo stack.
  edit.Undo();
  QVERIFY(edit.CanRedo());
  edit.SetSelText(QStringLiteral("c"));
  QVERIFY(!edit.CanRedo());
  QCOMPARE(edit.GetText(), QStringLiteral("ac"));
}

void TestEditorUndo::undoOnEmptyStackReportsNothing() {
  TMEEdit edit;
  SetLines(edit, "ab");
  QSignalSpy changes(&edit, &TMEEdit::OnChange);
  QSignalSpy status(&edit, &TMEEdit::OnStatusChange);
  // Undo and Redo with nothing to replay must emit no OnChange or OnStatusChange.
  edit.Undo();
  edit.Redo();
  QCOMPARE(changes.count() + status.count(), 0);
  QVERIFY(!edit.Modified());

  // Modified does not follow the undo position.
  edit.SetSelText(QStringLiteral("x"));
  edit.Undo();
  QCOMPARE(edit.GetText(), QStringLiteral("ab"));
  QVERIFY(edit.Modified());
  // One OnChange for the insertion and one for its Undo.
  QCOMPARE(changes.count(), 2);
}

// Every record keeps where its text ends; replaying a mix of edits backwards and forwards must
// land exactly on each earlier text.
void TestEditorUndo::randomEditsUndoAndRedoExactly() {
  // A fixed seed makes the 200 edits the same on every run.
  QRandomGenerator rng(11);
  // The inserts include a lone "\n", a lone "\r", a character stored as a UTF-16 surrogate pair,
  // and an empty string.
  const QStringList inserts = {"x", "\r\n", "ab\ncd", "\t", QString::fromUtf16(u"\U0001F600"), "p\rq\r\n", ""};
  TMEEdit edit;
  edit.SetScrollOptions(eoScrollPastEol);
  SetLines(edit, "alpha|beta||gamma delta");
  QStringList history{edit.GetText()};
  const auto randomPos = [&] {
    const int line = 1 + int(rng.bounded(edit.LineCount()));
    // bounded(n) returns 0 to n-1, so the column runs from 1 to length+4. For "beta" that is 1 to
    // 8, where 5 is the line end and 6 to 8 lie in virtual space.
    return TBufferCoord{1 + int(rng.bounded(int(edit.LineText(line).size()) + 4)), line};
  };
  // Returns the group of the newest undo record, or 0 on an empty stack, so a new group shows up
  // as a changed value.
  const auto topGroup = [&] { return edit.Document().UndoList().CanUndo() ? edit.Document().UndoList().UndoGroup() : 0; };
  for (int step = 0; step < 200; ++step) {
    const int group = topGroup();
    const TBufferCoord a = randomPos();
    // Half of the steps use a collapsed selection at a.
    const TBufferCoord b = rng.bounded(2) ? a : randomPos();
    edit.SetCaretAndSelection(b, a, b);
    switch (rng.bounded(4)) {
      case 0: edit.DeleteLastChar(); break;
      case 1: edit.DeleteChar(); break;
      // The 0 or 1 from bounded converts to the unindent flag.
      case 2: edit.IndentLines(rng.bounded(2)); break;
      default: edit.SetSelText(inserts[int(rng.bounded(inserts.size()))]); break;
    }
    // An edit that opens no new group must leave the text unchanged, as with a backspace at the
    // start or an empty insert; text that changed without a new group fails here.
    if (topGroup() != group) history.append(edit.GetText());
    else QCOMPARE(edit.GetText(), history.last());
  }
  // Starts from the second-to-last entry, since the last one is the current text.
  for (int i = int(history.size()) - 2; i >= 0; --i) {
    edit.Undo();
    QCOMPARE(edit.GetText(), history[i]);
  }
  QVERIFY(!edit.CanUndo());
  for (qsizetype i = 1; i < history.size(); ++i) {
    edit.Redo();
    QCOMPARE(edit.GetText(), history[i]);
  }
  QVERIFY(!edit.CanRedo());
}

// SetSelLines is SetSelText with the text given as its lines: the same text, caret, selection,
// Modified flag and change report, and the same after Undo and after Redo, from one block record.
void TestEditorUndo::selLinesEndsAsSelText_data() {
  QTest::addColumn<QString>("lines");
  QTest::addColumn<TBufferCoord>("caret");
  QTest::addColumn<TBufferCoord>("anchor");
  QTest::addColumn<QString>("text");
  QTest::newRow("at_the_caret") << "abc|def" << TBufferCoord{2, 1} << TBufferCoord{2, 1} << "x\r\ny";
  QTest::newRow("over_part_of_a_line") << "abc|def" << TBufferCoord{3, 1} << TBufferCoord{1, 1} << "XYZ";
  // The caret (2,1) comes before the anchor (3,3), so the selection was made upwards.
  QTest::newRow("over_lines_selected_upwards") << "abc|def|ghi" << TBufferCoord{2, 1} << TBufferCoord{3, 3}
                                               << "1\r\n2\r\n";
  // Splitting "B\r\n" gives "B" and an empty string; that trailing empty line stands for the final
  // line break.
  QTest::newRow("whole_lines_by_fewer") << "a|b|c|d" << TBufferCoord{1, 2} << TBufferCoord{1, 4} << "B\r\n";
  // Splitting "" gives a single empty line.
  QTest::newRow("empty_text_removes") << "abc|def" << TBufferCoord{2, 2} << TBufferCoord{2, 1} << "";
  QTest::newRow("in_virtual_space_after_spaces") << "ab" << TBufferCoord{6, 1} << TBufferCoord{6, 1} << "x\r\ny";
  QTest::newRow("empty_text_in_virtual_space_adds_nothing") << "ab" << TBufferCoord{6, 1} << TBufferCoord{6, 1}
                                                            << "";
}

void TestEditorUndo::selLinesEndsAsSelText() {
  QFETCH(QString, lines);
  QFETCH(TBufferCoord, caret);
  QFETCH(TBufferCoord, anchor);
  QFETCH(QString, text);
  TMEEdit byLines, byText;
  QList<int> changes;
  for (TMEEdit *edit : {&byLines, &byText}) {
    edit->SetScrollOptions(eoScrollPastEol);
    SetLines(*edit, lines);
    edit->SetCaretAndSelection(caret, anchor, caret);
    // The spy is created after setup, so it counts only the replacement's changes.
    QSignalSpy spy(edit, &TMEEdit::OnChange);
    if (edit == &byLines) edit->SetSelLines(text.split(QStringLiteral("\r\n")));
    else edit->SetSelText(text);
    changes.append(int(spy.count()));
  }
  QCOMPARE(DumpEdit(byLines), DumpEdit(byText));
  QCOMPARE(changes[0], changes[1]);
  QCOMPARE(byLines.Modified(), byText.Modified());
  // The lines version must record no ins entry.
  QVERIFY(!byLines.Document().UndoList().DebugDump().contains(QStringLiteral(" ins ")));
  QCOMPARE(byLines.CanUndo(), byText.CanUndo());
  for (const bool undo : {true, false}) {
    for (TMEEdit *edit : {&byLines, &byText}) {
      // Clearing Modified first means the comparison below sees only what Undo or Redo set.
      edit->SetModified(false);
      undo ? edit->Undo() : edit->Redo();
    }
    QCOMPARE(DumpEdit(byLines), DumpEdit(byText));
    QCOMPARE(byLines.Modified(), byText.Modified());
  }
}

// QTEST_MAIN builds the application object and runs every test slot; the .moc include is needed
// because Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(TestEditorUndo)
#include "test_editor_undo.moc"
