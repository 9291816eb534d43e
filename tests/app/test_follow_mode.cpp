// Follow mode ("tail -f"): the test appends to, truncates and replaces a log while the window
// follows it.
#include "AppTestUtil.h"

#include <QSaveFile>

// Each test gets a fresh folder, window and two-line app.log from init; the helpers write to that
// log and open it already followed.
class TestFollowMode : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void init();
  void cleanup();
  void appendedLinesArrive();
  void splitCharacterStaysWhole();
  void caretStaysAtTheEndWhileThere_data();
  void caretStaysAtTheEndWhileThere();
  void rotatedLogIsReadFromItsStart_data();
  void rotatedLogIsReadFromItsStart();
  void modifiedDocumentIsNotFollowed();
  void followedDocumentIsReadOnlyUntilTurnedOff();
  void menuItemTogglesTheActiveDocument();

 private:
  // Opens the log in append mode on each call and closes it when file goes out of scope, so the
  // bytes are on disk before the test starts waiting; false when the open fails or fewer bytes
  // were written.
  bool Append(const QByteArray &bytes) {
    QFile file(FPath);
    return file.open(QIODevice::Append) && file.write(bytes) == bytes.size();
  }
  // Returns null when the window has no document for the path, and turns following on only for a
  // found document, so callers that dereference the result rely on the open succeeding.
  TEditorDoc *OpenAndFollow() {
    FWindow->OpenFile(FPath);
    TEditorDoc *doc = FWindow->FindDocByFileName(FPath);
    if (doc) FWindow->SetFollowing(doc->Id, true);
    return doc;
  }
  // Made anew by init for every test function; cleanup drops the window, and the folder lasts
  // until the next init replaces it.
  std::unique_ptr<QTemporaryDir> FDir;
  std::unique_ptr<TfrmMain> FWindow;
  QString FPath;
};

void TestFollowMode::init() {
  FDir = std::make_unique<QTemporaryDir>();
  FWindow = MakeWindow(*FDir);
  FPath = MakeFile(*FDir, "app.log", "one\ntwo\n");
}

void TestFollowMode::cleanup() { FWindow.reset(); }

void TestFollowMode::appendedLinesArrive() {
  TScriptedBoxes boxes;
  TEditorDoc *doc = OpenAndFollow();
  QVERIFY(FWindow->IsFollowing(doc->Id));
  QVERIFY(Append("three\nfour\n"));
  // QTRY_COMPARE keeps the event loop running while it polls, which gives the window time to
  // notice the appended bytes.
  QTRY_COMPARE(doc->Editor->GetText(), "one\ntwo\nthree\nfour\n");
  // The text is the file's, not an edit.
  QVERIFY(!doc->Editor->Modified());
  QVERIFY(!doc->Editor->CanUndo());
  // A line still being written shows once the file stops growing, and goes on when it does.
  QVERIFY(Append("fi"));
  QTRY_COMPARE(doc->Editor->LineText(5), "fi");
  QVERIFY(Append("ve\n"));
  QTRY_COMPARE(doc->Editor->GetText(), "one\ntwo\nthree\nfour\nfive\n");
  QVERIFY(boxes.Asked.isEmpty());
}

void TestFollowMode::splitCharacterStaysWhole() {
  TEditorDoc *doc = OpenAndFollow();
  // Only two of the three UTF-8 bytes are written, so the line shows just "x"; once the last byte
  // arrives the three bytes decode together as one character.
  QVERIFY(Append("x\xE2\x82"));  // the first two bytes of the euro sign
  QTRY_COMPARE(doc->Editor->LineText(3), "x");
  QVERIFY(Append("\xAC\n"));
  // The final newline adds an empty fourth line, so a count of 4 means the last append has been
  // read.
  QTRY_COMPARE(doc->Editor->LineCount(), 4);
  QCOMPARE(doc->Editor->LineText(3), QString::fromUtf16(u"x\u20AC"));
}

void TestFollowMode::caretStaysAtTheEndWhileThere_data() {
  QTest::addColumn<bool>("atEnd");
  QTest::newRow("atTheEnd") << true;
  QTest::newRow("readingAbove") << false;
}

void TestFollowMode::caretStaysAtTheEndWhileThere() {
  QFETCH(bool, atEnd);
  TEditorDoc *doc = OpenAndFollow();
  QCOMPARE(doc->Editor->CaretXY(), (TBufferCoord{1, 3}));
  if (!atEnd) doc->Editor->SetCaretXY({2, 1});
  QVERIFY(Append("three\n"));
  QTRY_COMPARE(doc->Editor->LineCount(), 4);
  // The caret moves to the new end only when it already sat there; a caret placed higher keeps its
  // place.
  QCOMPARE(doc->Editor->CaretXY(), (atEnd ? TBufferCoord{1, 4} : TBufferCoord{2, 1}));
}

void TestFollowMode::rotatedLogIsReadFromItsStart_data() {
  QTest::addColumn<QString>("rotation");
  QTest::newRow("truncated") << "truncate";
  QTest::newRow("replaced") << "replace";
  QTest::newRow("movedAndCreated") << "move";
}

void TestFollowMode::rotatedLogIsReadFromItsStart() {
  QFETCH(QString, rotation);
  TScriptedBoxes boxes;
  TEditorDoc *doc = OpenAndFollow();
  const TDocId id = doc->Id;
  // Three ways a log rotates: cut to zero and refilled, swapped for a new file through QSaveFile's
  // commit, or renamed away with a new file made at the old path.
  if (rotation == "truncate") {
    QVERIFY(QFile::resize(FPath, 0));
    QVERIFY(Append("new\n"));
  } else if (rotation == "replace") {
    QSaveFile file(FPath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("new\n");
    QVERIFY(file.commit());
  } else {
    QVERIFY(QFile::rename(FPath, FPath + ".1"));
    QVERIFY(WriteBytes(FPath, "new\n"));
  }
  // The document is looked up by id on every poll, so the check does not depend on the pointer
  // taken before the rotation.
  QTRY_COMPARE(FWindow->FindDoc(id)->Editor->GetText(), "new\n");
  doc = FWindow->FindDoc(id);
  QVERIFY(FWindow->IsFollowing(id));
  QVERIFY(doc->Editor->ReadOnly());
  QVERIFY(Append("more\n"));
  QTRY_COMPARE(doc->Editor->GetText(), "new\nmore\n");
  QVERIFY(boxes.Asked.isEmpty());
}

void TestFollowMode::modifiedDocumentIsNotFollowed() {
  TScriptedBoxes boxes;
  FWindow->OpenFile(FPath);
  TEditorDoc *doc = FWindow->ActiveDoc();
  // Typing leaves the editor modified, and SetFollowing refuses such a document: following stays
  // off and one message names the file.
  Type(doc->Editor, "edit ");
  FWindow->SetFollowing(doc->Id, true);
  QVERIFY(!FWindow->IsFollowing(doc->Id));
  QCOMPARE(boxes.Texts(),
           QStringList{"Save or reload \"app.log\" before following it: its text here is not what the file holds."});
}

void TestFollowMode::followedDocumentIsReadOnlyUntilTurnedOff() {
  TScriptedBoxes boxes;
  TEditorDoc *doc = OpenAndFollow();
  QVERIFY(doc->Editor->ReadOnly());
  QVERIFY(Append("three\n"));
  QTRY_COMPARE(doc->Editor->LineCount(), 4);
  FWindow->SetFollowing(doc->Id, false);
  QVERIFY(!doc->Editor->ReadOnly());
  // What it followed is what it holds: no question about a change on disk.
  QEvent activation(QEvent::ActivationChange);
  FWindow->show();
  QVERIFY(QTest::qWaitForWindowActive(FWindow.get()));
  QCoreApplication::sendEvent(FWindow.get(), &activation);
  QVERIFY(boxes.Asked.isEmpty());
  // Growth now is a change like any other.
  QVERIFY(Append("four\n"));
  QCoreApplication::sendEvent(FWindow.get(), &activation);
  // After following ends, the appended line makes the next activation ask exactly one question.
  QCOMPARE(boxes.Asked.size(), 1);
}

void TestFollowMode::menuItemTogglesTheActiveDocument() {
  FWindow->OpenFile(FPath);
  const TDocId id = FWindow->ActiveDoc()->Id;
  // The same menu command turns following on and off for the active document.
  RunCommand(*FWindow, "miFollowFile");
  QVERIFY(FWindow->IsFollowing(id));
  RunCommand(*FWindow, "miFollowFile");
  QVERIFY(!FWindow->IsFollowing(id));
}

QTEST_MAIN(TestFollowMode)
#include "test_follow_mode.moc"
