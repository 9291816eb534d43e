// Quennet Notepad: one copy per user and display; a later copy hands its command line to the
// running one.
#include "CommandLine.h"
#include "MainWindow.h"
#include "StartOptions.h"
#include "platform/LargePages.h"
#include "platform/MessageBox.h"
#include "platform/SingleInstance.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QTimer>

#include <cstdio>

namespace {
// Long enough for a busy first copy, short enough that a hung one does not hang this one.
constexpr int KHandOffTimeoutMs = 3000;
const QString KAppId = QStringLiteral("com.tarsolin.QuennetNotepad");
}  // namespace

int main(int argc, char **argv) {
  // Help and version need no display, so they are answered before Qt opens one.
  QStringList rawArguments;
  for (int i = 1; i < argc; ++i) rawArguments << QString::fromLocal8Bit(argv[i]);
  if (const TStartOptions options = ParseStartOptions(rawArguments); options.Action != TStartOptions::Run) {
    std::fputs(options.Output.toLocal8Bit().constData(), stdout);
    return 0;
  }
  UseLargePageHeap(argv);
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quennet Notepad"));
  // Desktops find the menu entry and its icon by this name.
  QGuiApplication::setDesktopFileName(KAppId);
  QApplication::setWindowIcon(QIcon::fromTheme(KAppId));
  // Qt has taken its own options (-platform, -style ...) out by now.
  QStringList arguments = ParseStartOptions(app.arguments().mid(1)).Files;
  // QUENNET_INSTANCE keeps copies started for tests and checks apart from the user's own.
  TSingleInstance instance(TSingleInstance::DefaultName(qEnvironmentVariable("QUENNET_INSTANCE")));
  bool first = instance.TryBecomeFirst();
  if (!first) {
    const QString text = BuildHandOffText(arguments, QDir::currentPath());
    if (instance.HandOff(text, KHandOffTimeoutMs)) return 0;
    // No copy answered: run as one of our own. A list file is gone by now, so open what it held;
    // when none of the files exists the arguments stay, so the session is still skipped.
    if (const QStringList files = FilesFromHandOffText(text); !files.isEmpty()) arguments = files;
    // The running copy may have ended meanwhile; then this one serves the copies after it.
    first = instance.TryBecomeFirst();
  }
  TfrmMain window(arguments, qEnvironmentVariable("QUENNET_SETTINGS"));
  if (first && !instance.Listen([&window](const QString &text) { window.ReceiveHandOff(text); })) {
    // This copy works on; only files from later copies open in windows of their own.
    QTimer::singleShot(0, &window, [&window, reason = instance.ListenError()] {
      ShowError(&window, QStringLiteral("Could not take files from other copies of the program: ") + reason);
    });
  }
  window.show();
  return app.exec();
}
