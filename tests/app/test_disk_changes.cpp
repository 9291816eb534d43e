// Files changed on disk by another program (this test) while the window watches them: the reload
// offers, the questions before unsaved edits are lost, Save over a changed file, deleted files.
// Every change here also changes the file's size: a rewrite of the same size within one tick of the
// file system's clock leaves no trace a program could see.
#include "AppTestUtil.h"

#include "app/DiskWatch.h"

#include <QSaveFile>

class TestDiskChanges : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void init();
  void cleanup();
  void unmodifiedDocOffersReload_data();
  void unmodifiedDocOffersReload();
  void declinedChangeAsksOnce();
  void modifiedDocAsksBeforeLosingEdits_data();
  void modifiedDocAsksBeforeLosingEdits();
  void deletedUnmodifiedDoc_data();
  void deletedUnmodifiedDoc();
  void deletedModifiedDocKeepsItsText();
  void saveOverChangedFileAsks_data();
  void saveOverChangedFileAsks();
  void ownSaveAsksNothing();
  void activationLooksAtOnce();
  void reloadKeepsTheCaretLine();

 private:
  // The window with path open and its text loaded.
  TEditorDoc *Open(const QString &path) {
    FWindow->OpenFile(path);
    return FWindow->FindDocByFileName(path);
  }
  void Activate() {
    QEvent event(QEvent::ActivationChange);
    QCoreApplication::sendEvent(FWindow.get(), &event);
  }
  std::unique_ptr<QTemporaryDir> FDir;
  std::unique_ptr<TfrmMain> FWindow;
  QString FPath;
};

void TestDiskChanges::init() {
  FDir = std::make_unique<QTemporaryDir>();
  FWindow = MakeWindow(*FDir);
  FWindow->show();
  QVERIFY(QTest::qWaitForWindowActive(FWindow.get()));
  FPath = MakeFile(*FDir, "app.log", "one\ntwo\n");
}

void TestDiskChanges::cleanup() { FWindow.reset(); }

void TestDiskChanges::unmodifiedDocOffersReload_data() {
  QTest::addColumn<QString>("change");
  QTest::addColumn<QString>("reloaded");
  QTest::newRow("rewritten") << "rewrite" << "changed here\n";
  QTest::newRow("appended") << "append" << "one\ntwo\nthree\n";
  QTest::newRow("truncated") << "truncate" << "";
  // As editors and log rotation do: a new file renamed over the old one.
  QTest::newRow("replacedByRename") << "replace" << "replaced text\n";
}

void TestDiskChanges::unmodifiedDocOffersReload() {
  QFETCH(QString, change);
  QFETCH(QString, reloaded);
  TScriptedBoxes boxes;
  boxes.Answers = {TAnswer::Yes};
  TEditorDoc *doc = Open(FPath);
  QVERIFY(doc);
  const TDocId id = doc->Id;
  if (change == "rewrite") QVERIFY(WriteBytes(FPath, "changed here\n"));
  if (change == "truncate") QVERIFY(QFile::resize(FPath, 0));
  if (change == "append") {
    QFile file(FPath);
    QVERIFY(file.open(QIODevice::Append));
    file.write("three\n");
  }
  if (change == "replace") {
    QSaveFile file(FPath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("replaced text\n");
    QVERIFY(file.commit());
  }
  QTRY_COMPARE(boxes.Asked.size(), 1);
  QCOMPARE(boxes.Asked[0].Text, "\"app.log\" was changed by another program. Reload it?");
  QCOMPARE(boxes.Asked[0].Kind, TMessageKind::Question);
  QCOMPARE(FWindow->Tabs()->count(), 1);
  QCOMPARE(FWindow->ActiveDoc()->Id, id);
  QCOMPARE(FWindow->ActiveEditor()->GetText(), reloaded);
  QVERIFY(!FWindow->ActiveEditor()->Modified());
  // The new file is watched too.
  QVERIFY(WriteBytes(FPath, "again, and longer\n"));
  QTRY_COMPARE(boxes.Asked.size(), 2);
}

void TestDiskChanges::declinedChangeAsksOnce() {
  TScriptedBoxes boxes;
  boxes.Answers = {TAnswer::No};
  Open(FPath);
  QVERIFY(WriteBytes(FPath, "changed text\n"));
  QTRY_COMPARE(boxes.Asked.size(), 1);
  QCOMPARE(FWindow->ActiveEditor()->GetText(), "one\ntwo\n");
  // Coming back to the window finds the same change, already answered.
  Activate();
  QCOMPARE(boxes.Asked.size(), 1);
  QVERIFY(WriteBytes(FPath, "changed once more\n"));
  Activate();
  QCOMPARE(boxes.Asked.size(), 2);
}

void TestDiskChanges::modifiedDocAsksBeforeLosingEdits_data() {
  QTest::addColumn<TAnswer>("answer");
  QTest::addColumn<QString>("text");
  QTest::newRow("noKeepsTheEdits") << TAnswer::No << "edit one\ntwo\n";
  QTest::newRow("yesReloads") << TAnswer::Yes << "from outside\n";
}

void TestDiskChanges::modifiedDocAsksBeforeLosingEdits() {
  QFETCH(TAnswer, answer);
  QFETCH(QString, text);
  TScriptedBoxes boxes;
  boxes.Answers = {answer};
  Open(FPath);
  Type(FWindow->ActiveEditor(), "edit ");
  QVERIFY(WriteBytes(FPath, "from outside\n"));
  QTRY_COMPARE(boxes.Asked.size(), 1);
  QCOMPARE(boxes.Asked[0].Text,
           "\"app.log\" was changed by another program, and it has unsaved changes here. Reload it from disk and lose "
           "those changes?");
  QCOMPARE(boxes.Asked[0].Kind, TMessageKind::Warning);
  QCOMPARE(FWindow->ActiveEditor()->GetText(), text);
  QCOMPARE(FWindow->ActiveEditor()->Modified(), answer == TAnswer::No);
}

void TestDiskChanges::deletedUnmodifiedDoc_data() {
  QTest::addColumn<TAnswer>("answer");
  QTest::newRow("keep") << TAnswer::Yes;
  QTest::newRow("close") << TAnswer::No;
}

void TestDiskChanges::deletedUnmodifiedDoc() {
  QFETCH(TAnswer, answer);
  TScriptedBoxes boxes;
  boxes.Answers = {answer};
  Open(FPath);
  Open(MakeFile(*FDir, "other.txt", "other"));
  QVERIFY(QFile::remove(FPath));
  QTRY_COMPARE(boxes.Asked.size(), 1);
  QCOMPARE(boxes.Asked[0].Text, "\"app.log\" was deleted or moved by another program. Keep it open?");
  TEditorDoc *doc = FWindow->FindDocByFileName(FPath);
  QCOMPARE(FWindow->Tabs()->count(), answer == TAnswer::Yes ? 2 : 1);
  if (answer == TAnswer::Yes) {
    // Closing it now asks to save.
    QVERIFY(doc && doc->Editor->Modified());
    QCOMPARE(doc->Editor->GetText(), "one\ntwo\n");
  } else {
    QVERIFY(!doc);
  }
}

void TestDiskChanges::deletedModifiedDocKeepsItsText() {
  TScriptedBoxes boxes;
  Open(FPath);
  Type(FWindow->ActiveEditor(), "edit ");
  QVERIFY(QFile::remove(FPath));
  QTRY_COMPARE(boxes.Asked.size(), 1);
  QCOMPARE(boxes.Asked[0].Kind, TMessageKind::Warning);
  QCOMPARE(boxes.Asked[0].Buttons, QList<TAnswer>{TAnswer::Ok});
  QCOMPARE(FWindow->ActiveEditor()->GetText(), "edit one\ntwo\n");
}

void TestDiskChanges::saveOverChangedFileAsks_data() {
  QTest::addColumn<TAnswer>("answer");
  QTest::addColumn<QByteArray>("onDisk");
  QTest::newRow("no") << TAnswer::No << QByteArray("from outside\n");
  QTest::newRow("yes") << TAnswer::Yes << QByteArray("edit one\ntwo\n");
}

void TestDiskChanges::saveOverChangedFileAsks() {
  QFETCH(TAnswer, answer);
  QFETCH(QByteArray, onDisk);
  TScriptedBoxes boxes;
  boxes.Answers = {TAnswer::No, answer};  // no reload; then the save question
  TEditorDoc *doc = Open(FPath);
  Type(doc->Editor, "edit ");
  QVERIFY(WriteBytes(FPath, "from outside\n"));
  QTRY_COMPARE(boxes.Asked.size(), 1);
  QCOMPARE(FWindow->SaveDoc(doc, false), answer == TAnswer::Yes);
  QCOMPARE(boxes.Asked.size(), 2);
  QCOMPARE(boxes.Asked[1].Text,
           "\"app.log\" was changed by another program since it was opened or saved here. Save over those changes?");
  QCOMPARE(ReadBytes(FPath), onDisk);
  QCOMPARE(doc->Editor->Modified(), answer == TAnswer::No);
}

void TestDiskChanges::ownSaveAsksNothing() {
  TScriptedBoxes boxes;
  TEditorDoc *doc = Open(FPath);
  for (int i = 0; i < 3; ++i) {
    Type(doc->Editor, "x");
    QVERIFY(FWindow->SaveDoc(doc, false));
  }
  Activate();
  QCOMPARE(ReadBytes(FPath), "xxxone\ntwo\n");
  // Whatever the watcher reports of the saves comes before this one.
  QVERIFY(WriteBytes(FPath, "changed\n"));
  QTRY_COMPARE(boxes.Asked.size(), 1);
  QCOMPARE(boxes.Asked[0].Text, "\"app.log\" was changed by another program. Reload it?");
}

// The watcher reports only after the burst of events is over, and misses changes on some file
// systems; coming back to the window looks at the files at once.
void TestDiskChanges::activationLooksAtOnce() {
  TScriptedBoxes boxes;
  boxes.Answers = {TAnswer::Yes};
  Open(FPath);
  QVERIFY(WriteBytes(FPath, "changed text\n"));
  Activate();
  QCOMPARE(boxes.Asked.size(), 1);
  QCOMPARE(FWindow->ActiveEditor()->GetText(), "changed text\n");
}

void TestDiskChanges::reloadKeepsTheCaretLine() {
  TScriptedBoxes boxes;
  boxes.Answers = {TAnswer::Yes};
  Open(FPath);
  FWindow->ActiveEditor()->SetCaretXY({3, 2});
  QVERIFY(WriteBytes(FPath, "one\ntwo\nthree\n"));
  Activate();
  QCOMPARE(FWindow->ActiveEditor()->CaretXY(), (TBufferCoord{1, 2}));
}

QTEST_MAIN(TestDiskChanges)
#include "test_disk_changes.moc"
