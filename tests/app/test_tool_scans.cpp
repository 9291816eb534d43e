// Extraction windows and Locate Signals: results arrive for the window and the document they were
// started for, looked up by id; a window closed, a document closed or the main window destroyed
// before a scan ends leaves nothing behind and nothing delivered; the prefix/suffix dialog and the
// result window as a user sees them.
#include "AppTestUtil.h"

#include "app/menus/EditMenu.h"
#include "app/search/ResultsPanel.h"
#include "app/tools/ExtractWindow.h"
#include "app/tools/ExtractWindows.h"
#include "app/tools/PrefixSuffixDialog.h"
#include "app/tools/SignalScan.h"
#include "platform/Clipboard.h"
#include "platform/Prompts.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

namespace {

// Flattens the model two levels deep: each top-level row, then its children indented by two
// spaces. An empty model gives an empty list.
QStringList TreeLines(const TResultsModel &results) {
  QStringList lines;
  for (int i = 0; i < results.rowCount(); ++i) {
    const QModelIndex root = results.index(i, 0);
    lines << root.data().toString();
    for (int j = 0; j < results.rowCount(root); ++j) lines << "  " + results.index(j, 0, root).data().toString();
  }
  return lines;
}

// The row of a category's hit.
QModelIndex HitRow(const TResultsModel &results, int category, int hit) {
  return results.index(hit, 0, results.index(category, 0));
}

// Walks every top-level widget and keeps the last extraction window it meets, or nullptr if there
// is none. The tests here open at most one at a time.
TfrmExtract *LastExtractWindow() {
  TfrmExtract *last = nullptr;
  for (QWidget *widget : QApplication::topLevelWidgets())
    if (auto *window = qobject_cast<TfrmExtract *>(widget)) last = window;
  return last;
}

// Many lines for scans that must still run when the test acts.
QString ManyLines(int count) {
  // Each repetition is one line with private and public IPv4 addresses, the words the signal scans
  // look for and a URL, so every scan in this file finds something on every line.
  return QStringLiteral("10.0.0.1 timeout kernel panic 8.8.8.8 http://host/x\n").repeated(count);
}

}  // namespace

class TestToolScans : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // Runs before each test function; replacing the previous directory deletes it and its files.
  void init() { FDir = std::make_unique<QTemporaryDir>(); }
  void extractShowsDistinctValuesAndCounts_data();
  void extractShowsDistinctValuesAndCounts();
  void extractOfASelectionScansOnlyIt();
  void extractWindowClosedDuringScanGetsNothing();
  void signalsGroupedByCategoryForTheStartingDocument();
  void signalScanOfAClosedDocumentGoesNowhere();
  void signalScanCancelShowsWhatWasFound();
  void windowDestroyedDuringScansStopsThem();
  void prefixSuffixDialogAnswers();

 private:
  std::unique_ptr<QTemporaryDir> FDir;
};

void TestToolScans::extractShowsDistinctValuesAndCounts_data() {
  QTest::addColumn<QString>("command");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QStringList>("values");
  QTest::addColumn<QString>("info");
  QTest::newRow("public_addresses_only") << "miExtractPublicIPv4" << "10.1.2.3 8.8.8.8\n172.20.0.1 224.0.0.1 8.8.8.8"
                                         << QStringList{"8.8.8.8"} << "2 match(es), 1 unique";
  QTest::newRow("counts_sorted_by_count_then_address")
      << "miExtractIPv4Count" << "8.8.8.8 1.1.1.1\n8.8.8.8 1.1.1.1\n9.9.9.9 1.1.1.1 8.8.8.8"
      << QStringList{"3  1.1.1.1", "3  8.8.8.8", "1  9.9.9.9"} << "7 match(es), 3 unique";
  // With nothing found, the info line changes and the list stays empty, so the copy button is
  // disabled.
  QTest::newRow("nothing_found") << "miExtractEmails" << "no address here" << QStringList() << "No matches found.";
}

void TestToolScans::extractShowsDistinctValuesAndCounts() {
  QFETCH(QString, command);
  QFETCH(QString, text);
  QFETCH(QStringList, values);
  QFETCH(QString, info);
  auto w = MakeWindow(*FDir);
  w->ActiveEditor()->SetText(text);
  RunCommand(*w, command);
  // A QPointer so that the check after close can see the window deleted.
  QPointer<TfrmExtract> window = LastExtractWindow();
  QVERIFY(window);
  // Results arrive while the scan runs, so the test waits until the window reports it has
  // finished.
  QTRY_VERIFY(window->Done());
  QCOMPARE(window->findChild<QLabel *>("lblInfo")->text(), info);
  const QAbstractItemModel *model = window->findChild<QListView *>("lvResults")->model();
  QStringList shown;
  for (int row = 0; row < model->rowCount(); ++row) shown << model->index(row, 0).data().toString();
  QCOMPARE(shown, values);
  QCOMPARE(window->findChild<QPushButton *>("btnCopy")->isEnabled(), !values.isEmpty());
  window->btnCopyClick();
  // The clipboard gets the platform's line breaks.
  if (!values.isEmpty()) QCOMPARE(ClipboardText(), values.join("\n") + "\n");
  window->close();
  QTRY_VERIFY(!window);
}

void TestToolScans::extractOfASelectionScansOnlyIt() {
  auto w = MakeWindow(*FDir);
  TMEEdit *editor = w->ActiveEditor();
  editor->SetText("1.1.1.1 2.2.2.2\n3.3.3.3 4.4.4.4");
  editor->SetCaretAndSelection({5, 2}, {9, 1}, {8, 2});
  RunCommand(*w, "miExtractIPv4");
  TfrmExtract *window = LastExtractWindow();
  QTRY_VERIFY(window->Done());
  QCOMPARE(window->ResultText(), "2.2.2.2\r\n3.3.3.3\r\n");
  QCOMPARE(window->windowTitle(), "Extract: IPv4 Addresses");
  const QString saved = FDir->filePath("saved.txt");
  // Only the save prompt gets a path; any other prompt gets no answer. The answerer is cleared at
  // once so later tests don't meet it.
  SetPromptAnswerer([&](const TPromptRequest &request) {
    return request.Title == "Save Extracted Results As" ? std::optional<QString>(saved) : std::nullopt;
  });
  window->btnSaveAsClick();
  SetPromptAnswerer(nullptr);
  // The file gets a UTF-8 byte order mark before the same CRLF text that ResultText returns.
  QCOMPARE(ReadBytes(saved), "\xEF\xBB\xBF" "2.2.2.2\r\n3.3.3.3\r\n");
  delete window;
}

// The window goes while its scan runs: the scan is stopped and joined, and the reports it had
// already sent find no window.
void TestToolScans::extractWindowClosedDuringScanGetsNothing() {
  auto w = MakeWindow(*FDir);
  // 300000 lines keep the scan running while the window closes.
  w->ActiveEditor()->SetText(ManyLines(300000));
  RunCommand(*w, "miExtractUrls");
  QPointer<TfrmExtract> window = LastExtractWindow();
  QVERIFY(window && !window->Done());
  // Read before the close, so the registry can be checked for the id once the window is gone.
  const quint64 id = window->Id();
  window->close();
  QTRY_VERIFY(!window);
  QVERIFY(!w->EditMenu().ExtractWindows().Find(id));
  // Lets reports the scan queued before the close be delivered; none may bring a window back.
  QTest::qWait(0);
  QCoreApplication::processEvents();
  QVERIFY(!LastExtractWindow());
}

void TestToolScans::signalsGroupedByCategoryForTheStartingDocument() {
  TScriptedBoxes boxes;
  auto w = MakeWindow(*FDir);
  TEditorDoc *logDoc = w->ActiveDoc();
  logDoc->Editor->SetText("ok\n  Kernel PANIC at boot  \nTimeouts here\nnothing");
  TResultsPanel *panel = w->ResultsPanel();
  // Checks the model's consistency through every insert the scan makes, and fails the test on any
  // breach.
  QAbstractItemModelTester tester(panel->Tree()->model());
  RunCommand(*w, "miSigAll");
  // The active document changes mid-scan, but the hits must still name logDoc.
  w->NewDoc();  // the scan's document stays the one it started on
  QTRY_VERIFY(!panel->Scanning());
  QCOMPARE(TreeLines(panel->Results()),
           QStringList({"System Errors - Found (1) lines", "  Line 2: Kernel PANIC at boot",
                        "Network Failures - Found (1) lines", "  Line 3: Timeouts here",
                        "Application Crashes - Found (1) lines", "  Line 2: Kernel PANIC at boot"}));
  QCOMPARE(panel->findChild<QLabel *>("lblResultsTitle")->text(), "Locate Signals - 3 line(s)");
  const TSearchHit *hit = panel->HitOf(HitRow(panel->Results(), 0, 0));
  QVERIFY(hit);
  QCOMPARE(hit->Doc, logDoc->Id);
  QCOMPARE(hit->Line, 2);
  panel->Tree()->setCurrentIndex(HitRow(panel->Results(), 1, 0));
  panel->GotoSelected();
  QCOMPARE(w->ActiveDoc(), logDoc);
  // Going to a hit switches back to its document and selects the matched word, not the whole line.
  QCOMPARE(logDoc->Editor->CaretY(), 3);
  QCOMPARE(logDoc->Editor->SelText(), "Timeout");
  w->ActiveEditor()->SetText("calm");
  RunCommand(*w, "miSigSystemErrors");
  QTRY_VERIFY(!panel->Scanning());
  // An empty scan shows a single row, and the title drops its count.
  QCOMPARE(TreeLines(panel->Results()), QStringList{"No signals found."});
  QCOMPARE(panel->findChild<QLabel *>("lblResultsTitle")->text(), "Locate Signals");
}

void TestToolScans::signalScanOfAClosedDocumentGoesNowhere() {
  TScriptedBoxes boxes;
  auto w = MakeWindow(*FDir);
  w->NewDoc();
  TEditorDoc *doc = w->ActiveDoc();
  doc->Editor->SetText(ManyLines(200000));
  // Unmodified, so closing the document asks nothing, as the check on Asked confirms.
  doc->Editor->SetModified(false);
  const TDocId id = doc->Id;
  RunCommand(*w, "miSigNetworkFailures");
  QVERIFY(w->CloseDoc(doc));
  TResultsPanel *panel = w->ResultsPanel();
  // The scan keeps going over the closed document's text, hence the long timeout.
  QTRY_VERIFY_WITH_TIMEOUT(!panel->Scanning(), 20000);
  const QModelIndex first = HitRow(panel->Results(), 0, 0);
  // Hits keep the id of the closed document.
  QCOMPARE(panel->HitOf(first)->Doc, id);
  TEditorDoc *other = w->ActiveDoc();
  panel->Tree()->setCurrentIndex(first);
  panel->GotoSelected();
  // Going to a hit whose document is gone leaves the active document unchanged.
  QCOMPARE(w->ActiveDoc(), other);
  QVERIFY(boxes.Asked.isEmpty());
}

void TestToolScans::signalScanCancelShowsWhatWasFound() {
  auto w = MakeWindow(*FDir);
  w->ActiveEditor()->SetText(ManyLines(400000));
  RunCommand(*w, "miSigAll");
  TResultsPanel *panel = w->ResultsPanel();
  QVERIFY(panel->Scanning());
  RunCommand(*w, "miSigAll");  // a second request while one runs is ignored
  panel->findChild<QToolButton *>("btnScanCancel")->click();
  QTRY_VERIFY(!panel->Scanning());
  QVERIFY(!w->EditMenu().SignalScan().Running());
  // Cancelling keeps the categories found before the stop, so at least one row remains.
  QVERIFY(panel->Results().rowCount() >= 1);
}

void TestToolScans::windowDestroyedDuringScansStopsThem() {
  auto w = MakeWindow(*FDir);
  w->ActiveEditor()->SetText(ManyLines(300000));
  RunCommand(*w, "miSigAll");
  RunCommand(*w, "miExtractIPv4Count");
  QPointer<TfrmExtract> window = LastExtractWindow();
  QVERIFY(window && !window->Done());
  // Destroying the main window takes the extraction window with it at once; the QPointer is null
  // on the next line.
  w.reset();
  QVERIFY(!window);
  // Delivers anything the stopped scans had queued, with no window left to receive it.
  QCoreApplication::processEvents();
}

void TestToolScans::prefixSuffixDialogAnswers() {
  for (const bool apply : {true, false}) {
    QString prefix = "old", suffix = "old";
    // Execute blocks in a modal loop, so the zero-delay timer fires inside it and drives the open
    // dialog.
    QTimer::singleShot(0, [apply] {
      auto *dialog = qobject_cast<TfrmPrefixSuffix *>(QApplication::activeModalWidget());
      QVERIFY(dialog);
      QCOMPARE(dialog->windowTitle(), "Remove Prefix/Suffix from Lines");
      QCOMPARE(dialog->size(), QSize(380, 160));
      dialog->findChild<QLineEdit *>("edPrefix")->setText(" <");
      dialog->findChild<QLineEdit *>("edSuffix")->setText("> ");
      dialog->findChild<QPushButton *>(apply ? "btnApply" : "btnCancel")->click();
    });
    // Execute returns true only for the Apply button.
    QCOMPARE(TfrmPrefixSuffix::Execute(nullptr, "Remove Prefix/Suffix from Lines", "Apply", prefix, suffix), apply);
    // Apply hands back the typed text with its spaces, while Cancel empties both strings instead
    // of leaving "old".
    QCOMPARE(prefix, apply ? " <" : "");
    QCOMPARE(suffix, apply ? "> " : "");
  }
}

QTEST_MAIN(TestToolScans)
#include "test_tool_scans.moc"
