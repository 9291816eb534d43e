// The results panel: the tree Find All leaves, going to a hit, and no second search while one runs.
#include "app/search/ResultsPanel.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QTreeView>

namespace {

// Returns n unchanged; these numbers are the ids the panel stores in its hits.
TDocId FakeDoc(TDocId n) { return n; }

// Lists the rows depth first, from index downwards, with each level indented by two more spaces
// than its parent.
QStringList Texts(const QModelIndex &index, int depth = 0) {
  QStringList out{QString(depth * 2, u' ') + index.data().toString()};
  for (int i = 0; i < index.model()->rowCount(index); ++i) out += Texts(index.model()->index(i, 0, index), depth + 1);
  return out;
}

}  // namespace

class TestResultsPanel : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void treeOfDocumentsAndHits();
  void enterAndDoubleClickGoToTheHit();
  void secondSearchWhileSearchingAnswersZero();
};

void TestResultsPanel::treeOfDocumentsAndHits() {
  TResultsPanel panel;
  // Checks every index and parent the view is given, across each new search.
  QAbstractItemModelTester tester(panel.Tree()->model());
  const QList<TFindAllDoc> docs = {{FakeDoc(1), "/x/a.log", {"  error one", "fine", "\terror error"}},
                                   {FakeDoc(2), "Untitled", {"nothing"}}};
  QCOMPARE(panel.FindAll({"error", false, false, false}, docs), 3);
  QVERIFY(panel.isVisible());
  QCOMPARE(panel.findChild<QLabel *>("lblResultsTitle")->text(), QString("Search results"));
  const TResultsModel &results = panel.Results();
  QCOMPARE(results.rowCount(), 1);
  const QModelIndex root = results.index(0, 0);
  QCOMPARE(Texts(root), (QStringList{"Search \"error\" (3 hits in 1 file of 2 searched) [Normal]",
                                                      "  /x/a.log (3 hits)", "    Line 1: error one",
                                                      "    Line 3: error error", "    Line 3: error error"}));
  QCOMPARE(panel.Tree()->currentIndex(), root);
  QVERIFY(panel.Tree()->isExpanded(results.index(0, 0, root)));
  QCOMPARE(panel.HitOf(root), nullptr);
  const TSearchHit *hit = panel.HitOf(results.index(2, 0, results.index(0, 0, root)));
  QVERIFY(hit);
  QCOMPARE(hit->Doc, FakeDoc(1));
  QCOMPARE(hit->Line, 3);
  QCOMPARE(hit->Col, 8);
  QCOMPARE(hit->Len, 5);
  // A new search replaces the old tree and hits.
  QCOMPARE(panel.FindAll({"zzz", false, false, false}, docs), 0);
  // An empty result still leaves a root row that says 0 files.
  QCOMPARE(Texts(results.index(0, 0)), QStringList{"Search \"zzz\" (0 hits in 0 files of 2 searched) [Normal]"});
}

void TestResultsPanel::enterAndDoubleClickGoToTheHit() {
  TResultsPanel panel;
  QList<TSearchHit> gone;
  panel.OnGotoHit = [&](const TSearchHit &hit) { gone.append(hit); };
  panel.FindAll({"b", false, false, false}, {{FakeDoc(1), "f", {"ab"}}});
  QTreeView *tree = panel.Tree();
  QTest::keyClick(tree, Qt::Key_Return);  // on the root: nothing to go to
  QVERIFY(gone.isEmpty());
  const TResultsModel &results = panel.Results();
  // This index goes from the root to the file and then to its first hit. "b" in "ab" is at column
  // 2.
  tree->setCurrentIndex(results.index(0, 0, results.index(0, 0, results.index(0, 0))));
  QTest::keyClick(tree, Qt::Key_Return);
  QCOMPARE(gone.size(), 1);
  QCOMPARE(gone[0].Col, 2);
  // The signal is emitted directly, so no mouse event is needed.
  Q_EMIT tree->doubleClicked(tree->currentIndex());
  QCOMPARE(gone.size(), 2);
}

void TestResultsPanel::secondSearchWhileSearchingAnswersZero() {
  TResultsPanel panel;
  // Many hits, so the search lets events run; one of them starts another search.
  const QList<TFindAllDoc> docs = {{FakeDoc(1), "f", QStringList(3000, "a a a")}};
  int nested = -1;
  // The timer can fire inside FindAll only if the search lets events run. The nested call must
  // then return 0 and must not disturb the outer count.
  QTimer::singleShot(0, &panel, [&] {
    QVERIFY(panel.Searching());
    nested = panel.FindAll({"a", false, false, false}, docs);
  });
  QCOMPARE(panel.FindAll({"a", false, false, false}, docs), 9000);
  QCOMPARE(nested, 0);
  QVERIFY(!panel.Searching());
}

QTEST_MAIN(TestResultsPanel)
#include "test_results_panel.moc"
