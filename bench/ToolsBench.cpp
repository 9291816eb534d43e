// Text tools on large inputs, each against a reference run in the same bench. The group "tools":
// Sort Lines against sort(1) in en_US.UTF-8 (the locale is made in the scratch folder when the
// system lacks it), Remove Duplicate Lines, a line command on half a million lines in the middle of
// a million and its Undo against the same command on a document of half a million, the codecs on
// 100 MB against base64(1). The group "scans": every extraction kind against grep -aoP, Locate Signals
// against grep -naiF, and the longest gap of the window's event loop while a scan runs and its
// results are shown.
#include "BenchGroup.h"
#include "BenchInputs.h"
#include "BenchUtil.h"
#include "app/MainWindow.h"
#include "app/menus/EditMenu.h"
#include "app/search/ResultsPanel.h"
#include "app/tools/ExtractWindow.h"
#include "app/tools/ExtractWindows.h"
#include "app/tools/SignalScan.h"
#include "app/tools/TextDriver.h"
#include "editor/Edit.h"
#include "tools/Base64Codec.h"
#include "tools/ExtractKinds.h"
#include "tools/ExtractScan.h"
#include "tools/HtmlCodec.h"
#include "tools/LineLists.h"
#include "tools/LineSort.h"
#include "tools/SignalCategories.h"
#include "tools/SignalScan.h"
#include "tools/UrlCodec.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTimer>

#include <ctime>

namespace {

constexpr qsizetype KMillion = 1000000;

// A log line with an artefact of every extraction kind in one line of seven.
QByteArray ToolLogLine(quint32 &seed, qint64 index) {
  QByteArray line = LogLine(seed, false);
  if (index % 7 != 0) return line;
  line.chop(1);
  line += QStringLiteral(" see HTTPS://host-%1.example/p?q=%2 mail admin%1@corp.example md5 %3 \"quoted %1\" "
                         "href=\"/x/%2\" C:\\Windows\\app%1.exe call +1 (555) 123-%4\n")
              .arg(seed % 97)
              .arg(seed % 1000)
              .arg(QString::number(quint64(seed) * 2654435761u, 16).rightJustified(32, u'a'))
              .arg(seed % 10000, 4, 10, QChar(u'0'))
              .toLatin1();
  return line;
}

QStringList ReadLines(const QString &path) {
  QFile file(path);
  file.open(QIODevice::ReadOnly);
  QStringList lines;
  while (!file.atEnd()) lines.append(QString::fromLatin1(file.readLine()).chopped(1));
  return lines;
}

double RunSeconds(const QString &program, const QStringList &arguments, const QStringList &environment = {},
                  QByteArray *output = nullptr) {
  return TimeBest(1, [&] {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString &entry : environment) env.insert(entry.section(u'=', 0, 0), entry.section(u'=', 1));
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    process.waitForFinished(-1);
    if (output) *output = process.readAllStandardOutput();
  });
}

void Ratio(const std::string &name, double ours, double reference, const std::string &referenceName) {
  PrintFigure("tools." + name + ".ms", ours * 1000, "ms");
  PrintFigure("tools." + name + "." + referenceName + "_ms", reference * 1000, "ms");
  PrintFigure("tools." + name + ".vs_" + referenceName + ".ratio", ours / reference, "x");
}

// en_US.UTF-8 for sort(1): the system's when it has one, else made from the locale sources.
QStringList SortLocale() {
  QProcess list;
  list.start(QStringLiteral("locale"), {QStringLiteral("-a")});
  list.waitForFinished();
  const QByteArray all = list.readAllStandardOutput().toLower();
  if (all.contains("en_us.utf8")) {
    PrintFigure("tools.sort.locale_made_here", 0, "flag");
    return {QStringLiteral("LC_ALL=en_US.UTF-8")};
  }
  const QString folder = BenchScratchFolder() + QStringLiteral("/locales");
  QDir().mkpath(folder);
  QProcess make;
  make.start(QStringLiteral("localedef"), {QStringLiteral("-i"), QStringLiteral("en_US"), QStringLiteral("-f"),
                                           QStringLiteral("UTF-8"), folder + QStringLiteral("/en_US.UTF-8")});
  make.waitForFinished(-1);
  const bool made = make.exitCode() == 0;
  PrintFigure("tools.sort.locale_made_here", made ? 1 : 0, "flag");
  if (!made) return {QStringLiteral("LC_ALL=C.UTF-8")};
  return {QStringLiteral("LOCPATH=") + folder, QStringLiteral("LC_ALL=en_US.UTF-8")};
}

void MeasureLineLists(const QString &path, const QStringList &lines) {
  QStringList sorted = lines;
  const double ours = TimeBest(1, [&] { SortLinesByCollation(sorted, Qt::CaseInsensitive, QLocale(QStringLiteral("en_US"))); });
  const double sort = RunSeconds(QStringLiteral("sort"), {QStringLiteral("-f"), QStringLiteral("-o"), QStringLiteral("/dev/null"), path},
                                 SortLocale());
  Ratio("sort_lines_1m", ours, sort, "sort");
  QStringList unique = lines;
  PrintFigure("tools.remove_duplicates_1m.ms", TimeBest(1, [&] { RemoveDuplicateLines(unique); }) * 1000, "ms");
  QStringList integers = lines;
  PrintFigure("tools.sort_integers_1m.ms", TimeBest(1, [&] { SortLinesByInteger(integers); }) * 1000, "ms");
  QStringList addresses = lines;
  PrintFigure("tools.sort_ipv4_1m.ms", TimeBest(1, [&] { SortLinesByIPv4(addresses); }) * 1000, "ms");
}

// Reverse Line Order through the driver, as the menu runs it, and its Undo.
std::pair<double, double> ReverseThroughWindow(TfrmMain &window, const QStringList &lines, int first, int count) {
  TEditorDoc *doc = window.ActiveDoc();
  auto owned = std::make_unique<QStringList>();
  owned->reserve(lines.size());
  for (const QString &line : lines) owned->append(QString(line.constData(), line.size()));
  doc->Editor->Document().AdoptLines(owned, leLF);
  // As a load leaves it: the status bar's byte count follows edits line by line from here.
  doc->Size.Reset(doc->Editor->Lines().Lines(), doc->EncKind, doc->EOL);
  doc->Editor->SetCaretAndSelection({1, first + count}, {1, first}, {1, first + count});
  const double reverse = TimeBest(1, [&] { window.EditMenu().Driver().TransformLines(ReverseLines, QStringLiteral("Reverse")); });
  const double undo = TimeBest(1, [&] { doc->Editor->Undo(); });
  return {reverse, undo};
}

void MeasureBlockReplacement(const QStringList &lines) {
  TfrmMain window({}, BenchScratchFolder() + QStringLiteral("/tools-settings.ini"));
  const QStringList half = lines.mid(0, KMillion / 2);
  const auto [middle, middleUndo] = ReverseThroughWindow(window, lines.mid(0, KMillion), KMillion / 4 + 1, KMillion / 2);
  const auto [alone, aloneUndo] = ReverseThroughWindow(window, half, 1, KMillion / 2 - 1);
  PrintFigure("tools.reverse_500k_in_1m.ms", middle * 1000, "ms");
  PrintFigure("tools.reverse_500k_alone.ms", alone * 1000, "ms");
  PrintFigure("tools.reverse_500k_in_1m.vs_alone.ratio", middle / alone, "x");
  PrintFigure("tools.reverse_500k_in_1m.undo_ms", middleUndo * 1000, "ms");
  PrintFigure("tools.reverse_500k_in_1m.undo_vs_operation.ratio", middleUndo / middle, "x");
}

// Wall-clock seconds of one call and the CPU seconds this thread spent in it.
std::pair<double, double> WallAndCpuSeconds(const std::function<void()> &fn) {
  const auto cpuNow = [] {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
  };
  const double cpu = cpuNow();
  const double wall = TimeBest(1, fn);
  return {wall, cpuNow() - cpu};
}

// One codec on 100 MB of text, as MB of text per second: its first run, whose output lands in
// memory the virtual machine may never have handed out (the figure the target is for), the CPU
// time of that run, and a second run into memory the first gave back. With a reference (seconds),
// the first run's time over it.
void MeasureCodecRun(const std::string &name, double megabytes, const std::function<void()> &run,
                     double reference = 0) {
  const auto [first, cpu] = WallAndCpuSeconds(run);
  const double second = TimeBest(1, run);
  const std::string figure = "tools." + name + "_100mb.";
  PrintFigure(figure + "mb_per_s", megabytes / first, "MB/s");
  PrintFigure(figure + "cpu_mb_per_s", megabytes / cpu, "MB/s");
  PrintFigure(figure + "second_run_mb_per_s", megabytes / second, "MB/s");
  if (reference > 0) PrintFigure(figure + "vs_coreutils.ratio", first / reference, "x");
}

void MeasureCodecs(const QStringList &lines) {
  // 100 MB of text, as one string.
  QString text;
  for (const QString &line : lines) {
    if (text.size() >= 100 * 1000 * 1000) break;
    text += line;
    text += u'\n';
  }
  const double megabytes = double(text.size()) / 1e6;
  const QString path = BenchScratchFolder() + QStringLiteral("/codec.txt");
  {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text.toLatin1());
  }
  const double reference = RunSeconds(QStringLiteral("base64"), {path});
  PrintFigure("tools.base64_encode_100mb.coreutils_mb_per_s", megabytes / reference, "MB/s");
  QString encoded;
  const auto encodeWith = [&](QString (*encode)(QStringView)) {
    return [&, encode] {
      encoded.clear();
      encoded = encode(text);
    };
  };
  MeasureCodecRun("base64_encode", megabytes, encodeWith(Base64Encode), reference);
  MeasureCodecRun("base64_decode", megabytes, [&] { (void)Base64Decode(encoded); });
  MeasureCodecRun("url_encode", megabytes, encodeWith(UrlEncode));
  MeasureCodecRun("url_decode", megabytes, [&] { (void)UrlDecode(encoded); });
  MeasureCodecRun("html_encode", megabytes, encodeWith(HtmlEncode));
  MeasureCodecRun("html_decode", megabytes, [&] { (void)HtmlDecode(encoded); });
  QFile::remove(path);
}

// Runs start, lets the window's event loop run until done says the work has ended and for a while
// after, so the results' layout and first paint count too. Answers the seconds until done and the
// longest wait between two turns of the loop, in milliseconds, from start to the end of the while.
std::pair<double, qint64> RunWatchingTheLoop(const std::function<void()> &start, const std::function<bool()> &done) {
  constexpr qint64 KSettleMs = 300;
  QElapsedTimer clock;
  qint64 last = 0, longest = 0;
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, [&] {
    longest = std::max(longest, clock.elapsed() - last);
    last = clock.elapsed();
  });
  tick.start(1);
  clock.start();
  start();
  longest = std::max(longest, clock.elapsed() - last);
  while (!done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  const double seconds = double(clock.nsecsElapsed()) / 1e9;
  const qint64 settled = clock.elapsed() + KSettleMs;
  while (clock.elapsed() < settled) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  return {seconds, longest};
}

// Every kind through the extraction window (both cores), against grep with the same pattern.
void MeasureExtraction(TfrmMain &window, const QString &path) {
  qint64 longestGap = 0;
  for (int tag = 0; tag < KExtractKindCount; ++tag) {
    const TExtractSpec spec = ExtractSpecOf(TExtractKind(tag));
    TfrmExtract *shown = nullptr;
    const auto [ours, gap] = RunWatchingTheLoop(
        [&] {
          shown = window.EditMenu().ExtractWindows().Start(window.ActiveEditor()->Lines().Lines(), TExtractKind(tag));
        },
        [&] { return shown->Done(); });
    longestGap = std::max(longestGap, gap);
    delete shown;
    // grep in the C locale reads bytes, which hold no surrogate code units to name.
    const QString grepPattern = QString(spec.Pattern).remove(QStringLiteral("\\x{D800}-\\x{DFFF}"));
    const double grep = RunSeconds(QStringLiteral("grep"), {QStringLiteral("-aoP"), grepPattern, path},
                                   {QStringLiteral("LC_ALL=C")});
    Ratio("extract_" + std::to_string(tag) + "_200mb", ours, grep, "grep");
  }
  PrintFigure("tools.extract_200mb.longest_event_loop_gap_ms", double(longestGap), "ms");
}

// Locate Signals through the window, and the longest wait of its event loop meanwhile.
void MeasureSignals(TfrmMain &window, const QString &path) {
  const QString keywords = BenchScratchFolder() + QStringLiteral("/keywords.txt");
  {
    QFile file(keywords);
    file.open(QIODevice::WriteOnly);
    for (int category = 0; category < KSignalCategoryCount; ++category)
      file.write((SignalCategory(category).Keywords.join(u'\n') + u'\n').toLatin1());
  }
  TResultsPanel *panel = window.ResultsPanel();
  const auto [ours, longestGap] = RunWatchingTheLoop([&] { window.EditMenu().SignalScan().miLocateSignalsClick(5); },
                                                     [&] { return !panel->Scanning(); });
  const double grep = RunSeconds(QStringLiteral("grep"), {QStringLiteral("-naiF"), QStringLiteral("-f"), keywords, path},
                                 {QStringLiteral("LC_ALL=C")});
  Ratio("locate_signals_200mb", ours, grep, "grep");
  const TResultsModel &results = panel->Results();
  int hits = 0;
  for (int group = 0; group < results.rowCount(); ++group) hits += results.rowCount(results.index(group, 0));
  PrintFigure("tools.locate_signals_200mb.hits", double(hits), "hits");
  PrintFigure("tools.locate_signals_200mb.longest_event_loop_gap_ms", double(longestGap), "ms");
}

void RunToolsBench() {
  const QString path = WriteInput(QStringLiteral("tools.log"), KBigFile, ToolLogLine);
  const QStringList all = ReadLines(path);
  PrintFigure("tools.input_lines", double(all.size()), "lines");
  QFile::remove(path);
  const QString millionPath = BenchScratchFolder() + QStringLiteral("/million.log");
  {
    QFile file(millionPath);
    file.open(QIODevice::WriteOnly);
    for (qsizetype i = 0; i < KMillion; ++i) file.write((all[i] + u'\n').toLatin1());
  }
  const QStringList million = all.mid(0, KMillion);
  MeasureLineLists(millionPath, million);
  MeasureBlockReplacement(million);
  MeasureCodecs(all);
  QFile::remove(millionPath);
}

void RunScansBench() {
  const QString path = WriteInput(QStringLiteral("tools.log"), KBigFile, ToolLogLine);
  TfrmMain window({}, BenchScratchFolder() + QStringLiteral("/tools-settings.ini"));
  auto owned = std::make_unique<QStringList>(ReadLines(path));
  window.ActiveDoc()->Editor->Document().AdoptLines(owned, leLF);
  // Shown, so the result views lay out and paint as they do for a user.
  window.show();
  MeasureExtraction(window, path);
  MeasureSignals(window, path);
  QFile::remove(path);
}

const TBenchRegistration KRegistration("tools", RunToolsBench);
const TBenchRegistration KScansRegistration("scans", RunScansBench);

}  // namespace
