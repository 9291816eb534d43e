// Follow mode on a log growing at 50 MB/s: how long an appended line takes to appear in the
// document, and the longest stall of the event loop meanwhile. The reference is `tail -n0 -F`
// following the same kind of growth, its latency measured from the write to its output.
#include "BenchGroup.h"
#include "BenchUtil.h"
#include "app/MainWindow.h"
#include "editor/Edit.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;
constexpr qint64 KRateBytesPerSecond = 50 * 1000 * 1000;
constexpr int KChunkMs = 10;
constexpr int KChunks = 200;  // 2 seconds, 100 MB
constexpr int KLineLength = 120;

double Ms(TClock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Appends KChunks chunks of log lines at the rate, each ending in a line "END <k>", and notes when
// each chunk was written.
class TLogWriter {
 public:
  explicit TLogWriter(QString path) : FPath(std::move(path)), FWritten(KChunks) {}
  void Start() {
    FThread.reset(QThread::create([this] { Write(); }));
    FThread->start();
  }
  void Wait() { FThread->wait(); }
  TClock::time_point WrittenAt(int chunk) const { return TClock::time_point(FWritten[size_t(chunk)].load()); }

 private:
  void Write() {
    QFile file(FPath);
    if (!file.open(QIODevice::Append)) qFatal("cannot append to the followed log");
    const qint64 chunkBytes = KRateBytesPerSecond * KChunkMs / 1000;
    QByteArray line(KLineLength - 1, 'x');
    line.append('\n');
    const auto start = TClock::now();
    for (int k = 0; k < KChunks; ++k) {
      QByteArray chunk;
      chunk.reserve(chunkBytes + 32);
      while (chunk.size() < chunkBytes) chunk += line;
      chunk += "END " + QByteArray::number(k) + '\n';
      file.write(chunk);
      file.flush();
      FWritten[size_t(k)] = TClock::now().time_since_epoch();
      std::this_thread::sleep_until(start + std::chrono::milliseconds(KChunkMs * (k + 1)));
    }
  }
  QString FPath;
  std::vector<std::atomic<TClock::duration>> FWritten;
  std::unique_ptr<QThread> FThread;
};

// Latencies of the chunks whose END line was seen by now, given the newest END number seen.
struct TLatencies {
  std::vector<double> Samples;
  int Next = 0;
  void Seen(int newest, const TLogWriter &writer) {
    const auto now = TClock::now();
    for (; Next <= newest && Next < KChunks; ++Next) Samples.push_back(Ms(now - writer.WrittenAt(Next)));
  }
  double Worst() const { return Samples.empty() ? 0 : *std::max_element(Samples.begin(), Samples.end()); }
  double Median() {
    if (Samples.empty()) return 0;
    std::nth_element(Samples.begin(), Samples.begin() + Samples.size() / 2, Samples.end());
    return Samples[Samples.size() / 2];
  }
};

int EndNumber(const QString &line) { return line.startsWith(QStringLiteral("END ")) ? line.mid(4).toInt() : -1; }

void MeasureProgram(const QString &log, TLatencies &latencies, double &longestGapMs) {
  TfrmMain window({}, BenchScratchFolder() + QStringLiteral("/follow-bench.ini"));
  window.show();
  window.OpenFile(log);
  TEditorDoc *doc = window.FindDocByFileName(log);
  if (!doc) qFatal("the log did not open");
  window.SetFollowing(doc->Id, true);
  TMEEdit *editor = doc->Editor;
  TLogWriter writer(log);
  QEventLoop loop;
  QTimer ticker;
  ticker.setTimerType(Qt::PreciseTimer);
  ticker.setInterval(1);
  auto last = TClock::now();
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    const auto now = TClock::now();
    longestGapMs = std::max(longestGapMs, Ms(now - last));
    last = now;
    // The last whole line is the one before the empty line after the last break.
    latencies.Seen(EndNumber(editor->LineText(editor->LineCount() - 1)), writer);
    if (latencies.Next >= KChunks) loop.quit();
  });
  QTimer::singleShot(30000, &loop, &QEventLoop::quit);
  writer.Start();
  ticker.start();
  loop.exec();
  writer.Wait();
  if (latencies.Next < KChunks) qFatal("follow mode did not keep up with the log");
  window.SetFollowing(doc->Id, false);
}

void MeasureTail(const QString &log, TLatencies &latencies) {
  QProcess tail;
  tail.start(QStringLiteral("tail"), {QStringLiteral("-n0"), QStringLiteral("-F"), log});
  if (!tail.waitForStarted()) qFatal("tail did not start");
  // tail looks at the file once it runs; give it the moment to open it.
  QThread::msleep(200);
  TLogWriter writer(log);
  QByteArray pending;
  QEventLoop loop;
  QObject::connect(&tail, &QProcess::readyReadStandardOutput, [&] {
    pending += tail.readAllStandardOutput();
    const qsizetype end = pending.lastIndexOf("END ");
    if (end < 0) return;
    const qsizetype lineEnd = pending.indexOf('\n', end);
    if (lineEnd < 0) return;
    latencies.Seen(pending.mid(end + 4, lineEnd - end - 4).toInt(), writer);
    pending = pending.mid(lineEnd + 1);
    if (latencies.Next >= KChunks) loop.quit();
  });
  QTimer::singleShot(30000, &loop, &QEventLoop::quit);
  writer.Start();
  loop.exec();
  writer.Wait();
  tail.kill();
  tail.waitForFinished();
}

void RunFollowBench() {
  const QString log = BenchScratchFolder() + QStringLiteral("/follow.log");
  const auto fresh = [&log] {
    QFile file(log);
    if (!file.open(QIODevice::WriteOnly) || file.write("start\n") != 6) qFatal("cannot write the followed log");
  };
  fresh();
  TLatencies program;
  double longestGapMs = 0;
  MeasureProgram(log, program, longestGapMs);
  fresh();
  TLatencies tail;
  MeasureTail(log, tail);
  PrintFigure("follow.50mbps.append_latency.median_ms", program.Median(), "ms");
  PrintFigure("follow.50mbps.append_latency.worst_ms", program.Worst(), "ms");
  PrintFigure("follow.50mbps.longest_event_loop_gap_ms", longestGapMs, "ms");
  PrintFigure("follow.50mbps.tail_f.append_latency.median_ms", tail.Median(), "ms");
  PrintFigure("follow.50mbps.vs_tail_f.median_ratio", program.Median() / std::max(tail.Median(), 0.001), "x");
}

TBenchRegistration registration("follow", RunFollowBench);

}  // namespace
