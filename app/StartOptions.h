#pragma once
// The options of the command line: --help and --version print and end the program before it
// touches the display; "--" ends the options, so a file named "--help" opens as "-- --help". Any
// other argument names a file, as it always did.
#include <QString>
#include <QStringList>

struct TStartOptions {
  enum TAction { Run, Help, Version };
  TAction Action = Run;
  // Run: the arguments that name files (or a "/filelist:"), in order, without the "--".
  QStringList Files;
  // Help and Version: what to print before ending.
  QString Output;
};

TStartOptions ParseStartOptions(const QStringList &arguments);
