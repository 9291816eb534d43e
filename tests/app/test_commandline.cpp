// Command-line files, "/filelist:" list files and the hand-off text between two copies.
#include "app/CommandLine.h"
#include "app/StartOptions.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

class TestCommandLine : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void initTestCase();
  void handOffTextOfPlainArguments();
  void handOffTextOfListFile_data();
  void handOffTextOfListFile();
  void collectKeepsExistingRegularFiles();
  void collectFromListFile();
  void listFileOutsideTempIsKept();
  void listFileEncodings_data();
  void listFileEncodings();
  void receivedTextKeepsExistingFiles();
  void startOptions_data();
  void startOptions();
  void receivedNamesEndingInBlanksStayWhole();

 private:
  // Writes bytes to name inside the temporary folder and returns its full path. If the file cannot
  // be opened, the whole run stops with qFatal.
  QString Make(const QString &name, const QByteArray &bytes = "x") {
    const QString path = FDir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
    f.write(bytes);
    return path;
  }
  QTemporaryDir FDir;  // under the temporary folder, so list files there may be deleted
  QString FA, FB, FPipe;
};

// Builds the shared fixtures: a plain file, a file whose name has a space and a non-ASCII letter,
// a named pipe and a folder. With these, tests can show that only regular files are kept.
void TestCommandLine::initTestCase() {
  QVERIFY(FDir.isValid());
  FA = Make("a.txt");
  FB = Make(QString::fromUtf16(u"b \u00e9.log"));
  FPipe = FDir.filePath("pipe");
  QCOMPARE(mkfifo(QFile::encodeName(FPipe).constData(), 0600), 0);
  QVERIFY(QDir(FDir.path()).mkdir("folder"));
}

void TestCommandLine::handOffTextOfPlainArguments() {
  // No arguments give an empty text, not a lone line break.
  QCOMPARE(BuildHandOffText({}, FDir.path()), QString());
  // Relative paths mean the second copy's folder; nothing is checked for existence.
  QCOMPARE(BuildHandOffText({"a.txt", "", "/elsewhere/missing.txt"}, FDir.path()),
           FA + "\r\n/elsewhere/missing.txt\r\n");
}

void TestCommandLine::handOffTextOfListFile_data() {
  QTest::addColumn<QString>("argumentPrefix");
  QTest::addColumn<bool>("quoted");
  QTest::newRow("lower_case") << "/filelist:" << false;
  QTest::newRow("any_letter_case") << "/FileList:" << false;
  QTest::newRow("quoted_path") << "/filelist:" << true;
}

// The list holds a name with blanks around it, an empty line and an LF-only ending. The text still
// lists FA then FB, each followed by CR LF, so list entries are trimmed and resolved against the
// given folder.
void TestCommandLine::handOffTextOfListFile() {
  QFETCH(QString, argumentPrefix);
  QFETCH(bool, quoted);
  const QString list = Make("list.txt", "  a.txt \r\n\r\n" + QFile::encodeName(FB) + "\n");
  const QString argument = argumentPrefix + (quoted ? '"' + list + '"' : list);
  QCOMPARE(BuildHandOffText({argument}, FDir.path()), FA + "\r\n" + FB + "\r\n");
  QVERIFY(!QFile::exists(list));  // read, and in the temporary folder: deleted
  // A second run with the same argument finds no list file and yields an empty text instead of
  // failing.
  QCOMPARE(BuildHandOffText({argument}, FDir.path()), QString());  // gone now
  QCOMPARE(BuildHandOffText({"/filelist:"}, FDir.path()), QString());
}

void TestCommandLine::collectKeepsExistingRegularFiles() {
  // Only FA and FB survive, in argument order. The missing name, the folder, the pipe, the empty
  // argument and the bare list prefix are all dropped.
  const QStringList files =
      CollectCommandLineFiles({"a.txt", "missing.txt", "folder", FPipe, "", FB, "/filelist:"}, FDir.path());
  QCOMPARE(files, (QStringList{FA, FB}));
}

void TestCommandLine::collectFromListFile() {
  const QString list = Make("list2.txt", QFile::encodeName(FB) + "\r\n \t\r\nmissing\r\n" + QFile::encodeName(FPipe) +
                                             "\r\n a.txt");
  // The argument after the list file is ignored. List entries keep their order, so FB comes before
  // FA, and whitespace-only lines, the missing name and the pipe are dropped.
  QCOMPARE(CollectCommandLineFiles({"/filelist:" + list, "ignored.txt"}, FDir.path()), (QStringList{FB, FA}));
  QVERIFY(!QFile::exists(list));
}

void TestCommandLine::listFileOutsideTempIsKept() {
  // "/filelist:" must not delete a file the user keeps elsewhere.
  // The temporary folder moves to a sibling of the list's folder, wherever the test runs.
  QVERIFY(QDir(FDir.path()).mkpath("temp") && QDir(FDir.path()).mkpath("kept"));
  const QByteArray oldTemp = qgetenv("TMPDIR");
  qputenv("TMPDIR", QFile::encodeName(FDir.filePath("temp")));
  // The guard puts TMPDIR back even when a failing check returns early from this test.
  const auto restore = qScopeGuard([&] { qputenv("TMPDIR", oldTemp); });
  // This shows that Qt's temporary path follows TMPDIR, which the kept-file check below depends
  // on.
  QCOMPARE(QDir::tempPath(), FDir.filePath("temp"));
  const QString list = FDir.filePath("kept/keep.txt");
  QFile f(list);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(QFile::encodeName(FA));
  f.close();
  QCOMPARE(CollectCommandLineFiles({"/filelist:" + list}, FDir.path()), QStringList{FA});
  // The list lies outside the temporary folder, so it is read but not deleted.
  QVERIFY(QFile::exists(list));
}

void TestCommandLine::listFileEncodings_data() {
  QTest::addColumn<QByteArray>("bytes");
  const QString name = QString::fromUtf16(u"b \u00e9.log");
  QTest::newRow("utf8_without_mark") << name.toUtf8();
  QTest::newRow("utf8_with_mark") << "\xEF\xBB\xBF" + name.toUtf8();
  QByteArray le("\xFF\xFE", 2);
  // Each unit is written low byte first, after the FF FE mark.
  for (QChar c : name) le += char(c.unicode() & 0xFF), le += char(c.unicode() >> 8);
  QTest::newRow("utf16le_with_mark") << le;
  QTest::newRow("windows_1252") << QByteArray("b \xE9.log");
}

void TestCommandLine::listFileEncodings() {
  QFETCH(QByteArray, bytes);
  const QString list = Make("enc.txt", bytes);
  // Every row must read back as the same single name, whatever its encoding.
  QCOMPARE(ReadListFile(list), QStringList{QString::fromUtf16(u"b \u00e9.log")});
}

void TestCommandLine::receivedTextKeepsExistingFiles() {
  // FA has blanks on both sides, and an empty line, a missing file, the pipe and an LF-only break
  // follow it. Of all these, only FA and FB are returned.
  QString text = " " + FA + " \r\n\r\n" + FDir.filePath("missing") + "\r\n" + FPipe + "\n" + FB + "\r\n";
  text += QChar(0);  // the terminating zero ends up alone on a last line
  QCOMPARE(FilesFromHandOffText(text), (QStringList{FA, FB}));
  QCOMPARE(FilesFromHandOffText(QString()), QStringList());
}

void TestCommandLine::startOptions_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<int>("action");
  QTest::addColumn<QStringList>("files");
  // "/filelist:x" is not expanded here; it stays a file argument for later collection.
  QTest::newRow("files_only") << QStringList{"a.txt", "/filelist:x"} << int(TStartOptions::Run)
                              << QStringList{"a.txt", "/filelist:x"};
  QTest::newRow("help_anywhere") << QStringList{"a.txt", "--help"} << int(TStartOptions::Help) << QStringList{};
  QTest::newRow("short_help") << QStringList{"-h"} << int(TStartOptions::Help) << QStringList{};
  QTest::newRow("version_wins_over_files") << QStringList{"-v", "a.txt"} << int(TStartOptions::Version)
                                           << QStringList{};
  // After the first "--", every argument is a file, a second "--" included.
  QTest::newRow("double_dash_ends_options") << QStringList{"a.txt", "--", "--help", "-v", "--"}
                                            << int(TStartOptions::Run) << QStringList{"a.txt", "--help", "-v", "--"};
  // Only these options are the program's; any other argument names a file, as it always did.
  QTest::newRow("unknown_dash_is_a_file") << QStringList{"-x", "--new"} << int(TStartOptions::Run)
                                          << QStringList{"-x", "--new"};
}

void TestCommandLine::startOptions() {
  QFETCH(QStringList, arguments);
  QFETCH(int, action);
  QFETCH(QStringList, files);
  const TStartOptions options = ParseStartOptions(arguments);
  QCOMPARE(int(options.Action), action);
  QCOMPARE(options.Files, files);
  // Output is filled exactly for the actions other than Run, that is Help and Version.
  QCOMPARE(options.Output.isEmpty(), action == TStartOptions::Run);
}

// A trailing blank is part of a name here: trimmed, it named another file or none.
void TestCommandLine::receivedNamesEndingInBlanksStayWhole() {
  const QString spaced = Make("trail "), tabbed = Make("tab\t"), plain = Make("trail");
  const QString text = BuildHandOffText({"trail ", "tab\t", "trail"}, FDir.path());
  // The three files differ only by a trailing space or tab. Each handed-over name must resolve to
  // its own file, not to the trimmed "trail".
  QCOMPARE(FilesFromHandOffText(text), (QStringList{spaced, tabbed, plain}));
  // Blanks on both sides of a full path still give the plain file.
  QCOMPARE(FilesFromHandOffText(" " + plain + " \r\n"), QStringList{plain});
}

// The tests run with a core application and no GUI.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_commandline.moc"
