// The program as a desktop gets it: a desktop entry and an AppStream description that their
// validators accept, every file in its XDG place after `cmake --install`, a .deb holding them, and
// a program that answers --help and --version without a display.
#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The application id, used as the base name of the desktop entry, the metainfo file and the icon
// files.
const QString KAppId = "com.tarsolin.QuennetNotepad";

struct TRun {
  // Stays -1 when the program fails to start or does not exit normally, so a check for exit code 0
  // fails in both cases.
  int Code = -1;
  QByteArray Out;
  QByteArray Err;
};

TRun Run(const QString &program, const QStringList &arguments,
         const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment()) {
  QProcess process;
  process.setProcessEnvironment(env);
  process.start(program, arguments);
  TRun run;
  // Allows 10 s to start. On failure, Err carries the program name and Qt's error text, so the
  // failing check shows why.
  if (!process.waitForStarted(10000)) {
    run.Err = (program + ": " + process.errorString()).toUtf8();
    return run;
  }
  // Up to five minutes, which leaves room for a cpack run. The output is read only after the wait.
  process.waitForFinished(300000);
  run.Code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.Out = process.readAllStandardOutput();
  run.Err = process.readAllStandardError();
  return run;
}

// QUENNET_DIST is a compile-time path, and the file name is appended to it after a slash.
QString DistFile(const QString &name) { return QString(QUENNET_DIST) + "/" + name; }

QString DesktopEntryValue(const QString &path, const QString &key) {
  QSettings entry(path, QSettings::IniFormat);
  // Desktop entry keys are read from the "Desktop Entry" group, written as a "group/key" path.
  return entry.value("Desktop Entry/" + key).toString();
}

}  // namespace

class TestDesktopInstall : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void desktopEntryIsValid();
  void desktopEntryOpensTextFiles_data();
  void desktopEntryOpensTextFiles();
  void metainfoIsValid();
  void installPutsFilesInXdgPlaces();
  void debPackageHoldsARunnableProgram();
  void helpAndVersionNeedNoDisplay_data();
  void helpAndVersionNeedNoDisplay();
};

void TestDesktopInstall::desktopEntryIsValid() {
  const TRun run = Run("desktop-file-validate", {DistFile(KAppId + ".desktop")});
  QVERIFY2(run.Code == 0, run.Out + run.Err);
  // Hints and warnings come without a failing exit code.
  QVERIFY2(run.Out.isEmpty() && run.Err.isEmpty(), run.Out + run.Err);
}

void TestDesktopInstall::desktopEntryOpensTextFiles_data() {
  QTest::addColumn<QString>("mimeType");
  for (const char *type : {"text/plain", "text/x-log", "application/x-shellscript", "text/x-csrc", "text/x-python",
                           "text/html", "text/xml", "application/json", "text/markdown", "text/csv"})
    QTest::newRow(type) << QString(type);
}

void TestDesktopInstall::desktopEntryOpensTextFiles() {
  QFETCH(QString, mimeType);
  // The raw line: QSettings would split the list at its semicolons' neighbours differently.
  QFile file(DistFile(KAppId + ".desktop"));
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(file.readAll());
  QVERIFY(text.contains("\nExec=quennet-notepad %F\n"));
  const qsizetype at = text.indexOf("\nMimeType=");
  QVERIFY(at >= 0);
  // "\nMimeType=" is 10 characters long, so the value starts at at + 10 and runs to the next
  // newline. For example, "\nMimeType=text/plain;\n" gives "text/plain;", which splits into
  // "text/plain" and an empty string.
  const QString line = text.mid(at + 10, text.indexOf('\n', at + 1) - at - 10);
  QVERIFY2(line.split(';').contains(mimeType), qPrintable(line));
}

void TestDesktopInstall::metainfoIsValid() {
  const TRun run = Run("appstreamcli", {"validate", "--no-net", "--strict", DistFile(KAppId + ".metainfo.xml")});
  QVERIFY2(run.Code == 0, run.Out + run.Err);
}

void TestDesktopInstall::installPutsFilesInXdgPlaces() {
  QTemporaryDir prefix;
  // Installs the build tree into a fresh temporary prefix, so the checked paths come only from
  // this install.
  const TRun run = Run(QUENNET_CMAKE, {"--install", QUENNET_BUILD_DIR, "--prefix", prefix.path()});
  QVERIFY2(run.Code == 0, run.Out + run.Err);
  const QDir root(prefix.path());
  QVERIFY(QFileInfo(root.filePath("bin/quennet-notepad")).isExecutable());
  QVERIFY(root.exists("share/applications/" + KAppId + ".desktop"));
  QVERIFY(root.exists("share/metainfo/" + KAppId + ".metainfo.xml"));
  // The entry names an icon the theme holds.
  QCOMPARE(DesktopEntryValue(root.filePath("share/applications/" + KAppId + ".desktop"), "Icon"), KAppId);
  QVERIFY(root.exists("share/icons/hicolor/scalable/apps/" + KAppId + ".svg"));
  int sizes = 0;
  for (QDirIterator it(root.filePath("share/icons/hicolor"), {KAppId + ".png"}, QDir::Files,
                       QDirIterator::Subdirectories);
       it.hasNext(); ++sizes) {
    const QString path = it.next();
    // From ".../48x48/apps/<id>.png", path() gives ".../48x48/apps", and its dir() is ".../48x48",
    // whose name is "48x48". The text before the first 'x' is 48, and the image must be 48 by 48.
    const QString folder = QFileInfo(QFileInfo(path).path()).dir().dirName();  // "48x48"
    const int size = folder.section('x', 0, 0).toInt();
    QCOMPARE(QImage(path).size(), QSize(size, size));
  }
  // The count rises in the for clause, once per icon found, so at least five PNG sizes must be
  // installed.
  QVERIFY(sizes >= 5);
}

void TestDesktopInstall::debPackageHoldsARunnableProgram() {
  QTemporaryDir work;
  // cpack reads the build's CPackConfig.cmake and writes into the temporary directory, which must
  // end up holding exactly one .deb.
  const TRun pack = Run(QUENNET_CPACK, {"--config", QString(QUENNET_BUILD_DIR) + "/CPackConfig.cmake", "-B", work.path()});
  QVERIFY2(pack.Code == 0, pack.Out + pack.Err);
  const QStringList debs = QDir(work.path()).entryList({"*.deb"}, QDir::Files);
  QCOMPARE(debs.size(), 1);
  const QString deb = work.filePath(debs.first());
  const TRun depends = Run("dpkg-deb", {"--field", deb, "Depends"});
  QVERIFY2(depends.Out.contains("libqt6widgets6") && depends.Out.contains("libpcre2-16"), depends.Out);
  const TRun contents = Run("dpkg-deb", {"--contents", deb});
  // dpkg-deb --contents lists paths starting with "./", so each expected install path is searched
  // for in that form.
  for (const QString &path : QStringList{"./usr/bin/quennet-notepad", "./usr/share/applications/" + KAppId + ".desktop",
                                         "./usr/share/metainfo/" + KAppId + ".metainfo.xml",
                                         "./usr/share/icons/hicolor/48x48/apps/" + KAppId + ".png"})
    QVERIFY2(contents.Out.contains(path.toUtf8()), qPrintable(path));
  const QString tree = work.filePath("tree");
  // The package is unpacked and its own binary is run, which proves the packaged program runs, not
  // only the build-tree one.
  QCOMPARE(Run("dpkg-deb", {"--extract", deb, tree}).Code, 0);
  const TRun version = Run(tree + "/usr/bin/quennet-notepad", {"--version"});
  QCOMPARE(version.Code, 0);
  QVERIFY(version.Out.startsWith("Quennet Notepad "));
}

void TestDesktopInstall::helpAndVersionNeedNoDisplay_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<QByteArray>("begins");
  QTest::newRow("help") << QStringList{"--help"} << QByteArray("Usage: quennet-notepad [OPTION]... [FILE]...\n");
  QTest::newRow("help_after_a_file") << QStringList{"a.txt", "-h"} << QByteArray("Usage: ");
  // QUENNET_VERSION is a string literal joined at compile time, so this row checks the whole
  // version line exactly.
  QTest::newRow("version") << QStringList{"--version"} << QByteArray("Quennet Notepad " QUENNET_VERSION "\n");
  QTest::newRow("short_version") << QStringList{"-v"} << QByteArray("Quennet Notepad ");
}

void TestDesktopInstall::helpAndVersionNeedNoDisplay() {
  QFETCH(QStringList, arguments);
  QFETCH(QByteArray, begins);
  // With X11 asked for and no display to reach, a program that opened the display would fail.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // Both display variables are removed and the xcb platform is forced. A program that tried to
  // open a display would then fail, instead of quietly picking some other backend.
  env.remove("DISPLAY");
  env.remove("WAYLAND_DISPLAY");
  env.insert("QT_QPA_PLATFORM", "xcb");
  const TRun run = Run(QUENNET_NOTEPAD, arguments, env);
  QCOMPARE(run.Code, 0);
  QVERIFY2(run.Out.startsWith(begins), run.Out);
  QVERIFY2(run.Err.isEmpty(), run.Err);
}

// QTEST_GUILESS_MAIN uses a QCoreApplication, so the test itself needs no display.
QTEST_GUILESS_MAIN(TestDesktopInstall)
#include "test_desktop_install.moc"
