#pragma once
// Reading what a growing file ("tail -f") got appended since the last read. Only whole lines are
// decoded; the bytes after the last line break are carried to the next read, so a character or a
// CR LF split between two writes stays whole. When the file stops growing, the carried bytes that
// form whole characters are shown too (a log may end in a line without its break for a while).
#include "LineDecoder.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

struct TAppendedText {
  // The first line continues the document's last line; every further one starts a new line. Empty
  // when nothing whole arrived.
  QStringList Lines;
  QByteArray Carry;  // bytes after the last line break, for the next read
  qint64 Offset = 0;  // where the next read starts
  QString Error;     // the system's reason when the file could not be read
};

// Reads up to maxBytes from offset on, after the carry of the last read.
TAppendedText ReadAppended(const QString &path, qint64 offset, qint64 maxBytes, QByteArray carry, TLineRoad road);

// The part of carry that makes whole characters, as lines, taken out of carry; a final CR stays
// (the LF of a CR LF may follow).
QStringList TakeSettledCarry(QByteArray &carry, TLineRoad road);
