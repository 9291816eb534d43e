// The main window: from construction to its first painted frame, opening the 200 MiB log with the
// longest stall of the event loop during the load, the hand-off from a second copy until its tab
// exists, and a character typed into the loaded log with title and status bar refreshed.
#include "BenchGroup.h"
#include "BenchInputs.h"
#include "BenchUtil.h"
#include "app/MainWindow.h"
#include "editor/Edit.h"
#include "platform/SingleInstance.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTabWidget>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QUuid>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr int KStartRuns = 9;
constexpr int KHandOffRuns = 15;
constexpr int KTypedChars = 501;
constexpr int KLoadRounds = 4;


QString SettingsFile() { return BenchScratchFolder() + QStringLiteral("/app-bench.ini"); }

// Notes the first paint of any widget of the window.
class TFirstPaint : public QObject {
 public:
  bool Painted = false;
  bool eventFilter(QObject *, QEvent *event) override {
    if (event->type() == QEvent::Paint) Painted = true;
    return false;
  }
};

void MeasureStart() {
  std::vector<double> samples;
  for (int run = 0; run < KStartRuns; ++run) {
    TFirstPaint paint;
    qApp->installEventFilter(&paint);
    const auto start = TBenchClock::now();
    {
      TfrmMain window({}, SettingsFile());
      window.show();
      QDeadlineTimer deadline(10000);
      while (!paint.Painted && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      samples.push_back(MsSince(start));
      qApp->removeEventFilter(&paint);
    }
    QCoreApplication::processEvents();
  }
  PrintFigure("app.start_to_first_paint.median_ms", Median(samples), "ms");
}

// The loader alone, as the load group measures it, for the ratio.
double LoaderAloneMs(const QString &path) {
  const auto start = TBenchClock::now();
  TMELineList store;
  LoadWithLoader(path, store);
  return MsSince(start);
}

struct TAppLoad {
  double FirstTabMs = 0;
  double LongestGapMs = 0;
  double LoadMs = 0;
};

// Opens the log in window and waits for it, timing the event loop meanwhile.
TAppLoad OpenInWindow(TfrmMain &window, const QString &log) {
  TAppLoad result;
  // The longest time the event loop went without running a millisecond timer. The loop sleeps
  // between events, as the program's own does: a polling loop would take a core from the loader.
  auto last = TBenchClock::now();
  QEventLoop loop;
  QTimer ticker;
  ticker.setTimerType(Qt::PreciseTimer);
  ticker.setInterval(1);
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    result.LongestGapMs = std::max(result.LongestGapMs, MsSince(last));
    last = TBenchClock::now();
    if (window.ActiveLoads() == 0) loop.quit();
  });
  const auto start = TBenchClock::now();
  window.OpenFile(log);
  result.FirstTabMs = MsSince(start);
  last = TBenchClock::now();
  ticker.start();
  loop.exec();
  QCoreApplication::processEvents();  // the first frame of the loaded text
  result.LoadMs = MsSince(start);
  ticker.stop();
  result.LongestGapMs = std::max(result.LongestGapMs, MsSince(last));
  if (!window.ActiveDoc() || window.ActiveEditor()->Lines().GetCount() < 1000000) qFatal("the log did not load");
  return result;
}

void MeasureOpenAndType(const QString &log) {
  TfrmMain window({}, SettingsFile());
  window.show();
  QCoreApplication::processEvents();
  // Loader and window take turns so neither gets the warmer heap; the best of each counts. The
  // first load of the run pays for the system's first supply of fresh pages, so it is not timed.
  LoaderAloneMs(log);
  double alone = 1e30;
  TAppLoad best{1e30, 0, 1e30};
  for (int round = 0; round < KLoadRounds; ++round) {
    alone = std::min(alone, LoaderAloneMs(log));
    TrimHeap();
    if (TEditorDoc *doc = window.FindDocByFileName(log)) {
      window.CloseDoc(doc);
      window.AfterClose();
      TrimHeap();
    }
    const TAppLoad load = OpenInWindow(window, log);
    // The size count the load started on a worker ends before the next timing.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    best.FirstTabMs = std::min(best.FirstTabMs, load.FirstTabMs);
    best.LongestGapMs = std::max(best.LongestGapMs, load.LongestGapMs);
    best.LoadMs = std::min(best.LoadMs, load.LoadMs);
  }
  PrintFigure("app.open_200mib.first_tab_ms", best.FirstTabMs, "ms");
  PrintFigure("app.open_200mib.longest_event_loop_gap_ms", best.LongestGapMs, "ms");
  PrintFigure("app.open_200mib.load_ms", best.LoadMs, "ms");
  PrintFigure("app.open_200mib.loader_alone_ms", alone, "ms");
  PrintFigure("app.open_200mib.vs_loader_alone.ratio", best.LoadMs / alone, "x");

  TMEEdit *editor = window.ActiveEditor();
  const int middle = editor->LineCount() / 2;
  editor->SetCaretXY({1, middle});
  std::vector<double> samples;
  for (int i = 0; i < KTypedChars; ++i) {
    const auto typed = TBenchClock::now();
    editor->SetSelText(QStringLiteral("x"));
    QCoreApplication::processEvents();
    samples.push_back(MsSince(typed));
  }
  if (!window.windowTitle().startsWith(QStringLiteral("* "))) qFatal("the title did not follow the edit");
  PrintFigure("app.type_char_200mib.median_ms", Median(samples), "ms");
  editor->SetModified(false);  // so closing asks nothing
}

void MeasureHandOff(const QString &small) {
  const QString name = QStringLiteral("quennet-bench-") + QUuid::createUuid().toString(QUuid::Id128);
  TSingleInstance first(name);
  if (!first.TryBecomeFirst()) qFatal("could not take the bench's instance lock");
  TfrmMain window({}, SettingsFile());
  window.show();
  first.Listen([&window](const QString &text) { window.ReceiveHandOff(text); });
  std::vector<double> samples;
  for (int run = 0; run < KHandOffRuns; ++run) {
    const auto start = TBenchClock::now();
    // The second copy's side runs on its own thread, as it would in its own process.
    QThread *second = QThread::create([&] { TSingleInstance(name).HandOff(small + QStringLiteral("\r\n"), 5000); });
    second->start();
    QDeadlineTimer deadline(10000);
    while (!window.FindDocByFileName(small) && !deadline.hasExpired())
      QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    samples.push_back(MsSince(start));
    second->wait();
    delete second;
    window.CloseDoc(window.FindDocByFileName(small));
    window.AfterClose();
  }
  PrintFigure("app.handoff_to_tab.median_ms", Median(samples), "ms");
}

void RunAppBench() {
  QFile::remove(SettingsFile());
  MeasureStart();
  const QString small = BenchScratchFolder() + QStringLiteral("/handoff.txt");
  {
    QFile f(small);
    if (f.open(QIODevice::WriteOnly)) f.write("hand-off\n");
  }
  MeasureHandOff(small);
  const QString log =
      WriteInput(QStringLiteral("app.log"), KBigFile, [](quint32 &seed, qint64) { return LogLine(seed, false); });
  MeasureOpenAndType(log);
  QFile::remove(log);
}

const TBenchRegistration KRegistration("app", RunAppBench);

}  // namespace
