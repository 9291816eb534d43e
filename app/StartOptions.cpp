/*
 * Turns the program's arguments into a TStartOptions. Help and version end the scan at once and
 * carry the text to print. Every other argument is collected as a file name, in order. Anything
 * like "/filelist:" is passed along untouched for the caller to read.
 */
#include "StartOptions.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The raw string keeps its line breaks, so the help prints exactly as laid out here.
const QString KUsage = uR"(Usage: quennet-notepad [OPTION]... [FILE]...
Opens each FILE in a tab of Quennet Notepad. When the program is already running, the running
copy opens them and comes to the front.

  -h, --help        show this help and exit
  -v, --version     show the version and exit
  --                end of options: every argument after it is a file name
  /filelist:PATH    (first argument only) open the files listed in PATH, one per line
)"_s;

}  // namespace

TStartOptions ParseStartOptions(const QStringList &arguments) {
  TStartOptions options;
  bool optionsEnded = false;
  // Example: {"a.txt", "--", "-h", "--"} gives Files {"a.txt", "-h", "--"}. Only the first "--" is
  // dropped, and after it nothing counts as an option.
  for (const QString &argument : arguments) {
    if (!optionsEnded && argument == u"--") {
      optionsEnded = true;
    } else if (!optionsEnded && (argument == u"-h" || argument == u"--help")) {
      // Returns at once, so any file names gathered before it are dropped along with the rest of
      // the line.
      return {TStartOptions::Help, {}, KUsage};
    } else if (!optionsEnded && (argument == u"-v" || argument == u"--version")) {
      return {TStartOptions::Version, {}, u"Quennet Notepad "_s + QStringLiteral(QUENNET_VERSION) + u'\n'};
    } else {
      options.Files << argument;
    }
  }
  return options;
}
