// Copy, cut and paste through the system clipboard.
#include "EditorTestUtil.h"

#include <QClipboard>
#include <QGuiApplication>

// Exercises TMEEdit's copy, cut and paste against the real system clipboard, which init empties
// before each test so no test sees another test's text. Positions are 1-based (column, line)
// pairs, and DumpEdit prints the lines joined by | followed by the caret and the selection.
class TestEditorClipboard : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void init() { QGuiApplication::clipboard()->clear(); }
  void copyPutsLfBreaksOnTheClipboard();
  void cutThenPasteRoundTrip();
  void pasteStartsLinesAtEveryBreak();
  void pasteKeepsTextAfterNul();
  void withoutSelectionNothingIsCopiedOrCut();
  void canPasteFollowsTheClipboard();
};

// Inside, the editor joins lines with CR LF; pasted into a terminal that would leave stray CRs.
void TestEditorClipboard::copyPutsLfBreaksOnTheClipboard() {
  TMEEdit edit;
  edit.SetText(QStringLiteral("ab\ncd\nef"));
  edit.SetCaretAndSelection({2, 3}, {2, 1}, {2, 3});
  QCOMPARE(edit.SelText(), QStringLiteral("b\r\ncd\r\ne"));
  edit.CopyToClipboard();
  QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("b\ncd\ne"));
  QVERIFY(!edit.Modified());
}

void TestEditorClipboard::cutThenPasteRoundTrip() {
  TMEEdit edit;
  edit.SetText(QStringLiteral("one\ntwo\nthree"));
  edit.SetCaretAndSelection({1, 3}, {1, 2}, {1, 3});
  edit.CutToClipboard();
  QCOMPARE(DumpEdit(edit), QStringLiteral("one|three caret=(1,2) sel=(1,2)-(1,2)"));
  edit.SetCaretXY({1, 1});
  edit.PasteFromClipboard();
  QCOMPARE(DumpEdit(edit), QStringLiteral("two|one|three caret=(1,2) sel=(1,2)-(1,2)"));
  // Undo reverts only the paste; the cut stays.
  edit.Undo();
  QCOMPARE(DumpLines(edit.Lines().Lines()), QStringLiteral("one|three"));
}

void TestEditorClipboard::pasteStartsLinesAtEveryBreak() {
  TMEEdit edit;
  QGuiApplication::clipboard()->setText(QStringLiteral("1\r2\n3\r\n4"));
  edit.PasteFromClipboard();
  // CR, LF and CR LF each start one new line, and the caret ends after the last pasted character.
  QCOMPARE(DumpEdit(edit), QStringLiteral("1|2|3|4 caret=(2,4) sel=(2,4)-(2,4)"));
}

// A Windows clipboard text ends at its first U+0000; here nothing after it may be lost.
void TestEditorClipboard::pasteKeepsTextAfterNul() {
  TMEEdit edit;
  QGuiApplication::clipboard()->setText(QString::fromUtf16(u"a\u0000b\r\nc", 6));
  edit.PasteFromClipboard();
  // The NUL arrives in the line as U+00B7, and the text after it is kept.
  QCOMPARE(DumpEdit(edit), QStringLiteral("a<00B7>b|c caret=(2,2) sel=(2,2)-(2,2)"));
}

void TestEditorClipboard::withoutSelectionNothingIsCopiedOrCut() {
  TMEEdit edit;
  edit.SetText(QStringLiteral("abc"));
  QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
  edit.CopyToClipboard();
  edit.CutToClipboard();
  QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
  QCOMPARE(edit.GetText(), QStringLiteral("abc"));
  QVERIFY(!edit.Modified());
}

void TestEditorClipboard::canPasteFollowsTheClipboard() {
  TMEEdit edit;
  QVERIFY(!edit.CanPaste());
  edit.PasteFromClipboard();
  QVERIFY(!edit.Modified());
  QGuiApplication::clipboard()->setText(QStringLiteral("x"));
  QVERIFY(edit.CanPaste());
  QGuiApplication::clipboard()->clear();
  QVERIFY(!edit.CanPaste());
}

QTEST_MAIN(TestEditorClipboard)
#include "test_editor_clipboard.moc"
