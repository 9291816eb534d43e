#include "FileFollower.h"

#include <QtConcurrent>

TFileFollower::TFileFollower(QString path, TLineRoad road, const TFileStamp &stamp, TEvents events, QObject *parent)
    : QObject(parent), FPath(std::move(path)), FRoad(road), FEvents(std::move(events)) {
  connect(&FPoll, &QTimer::timeout, this, &TFileFollower::Poll);
  connect(&FRead, &QFutureWatcherBase::finished, this, &TFileFollower::ReadDone);
  FPoll.start(KPollMs);
  Resume(stamp);
}

// A read still running holds only its own copies; its result goes nowhere.
TFileFollower::~TFileFollower() { FRead.waitForFinished(); }

void TFileFollower::Resume(const TFileStamp &stamp) {
  FFollowed = FHeld = stamp;
  FOffset = stamp.Size;
  FCarry.clear();
  FWaiting = false;
  FQuietPolls = 0;
  Poll();
}

void TFileFollower::Poll() {
  if (FWaiting || FRead.isRunning()) return;
  const TFileStamp now = ReadFileStamp(FPath);
  // Between the rotation's move and its new file there is none: wait for it.
  if (!now.Exists) return;
  if (now.Device != FFollowed.Device || now.Inode != FFollowed.Inode || now.Size < FOffset) {
    FWaiting = true;
    FEvents.Restart();
    return;
  }
  FFollowed = now;
  if (now.Size > FOffset) {
    FQuietPolls = 0;
    FRead.setFuture(QtConcurrent::run(ReadAppended, FPath, FOffset, KMaxRead, FCarry, FRoad));
    return;
  }
  if (FCarry.isEmpty()) {
    FHeld = now;
    return;
  }
  // The file stopped growing in the middle of a line: show what there is of it.
  if (++FQuietPolls < 2) return;
  const QStringList lines = TakeSettledCarry(FCarry, FRoad);
  if (FCarry.isEmpty()) FHeld = now;
  if (!lines.isEmpty()) FEvents.Appended(lines);
}

void TFileFollower::ReadDone() {
  TAppendedText read = FRead.result();
  if (FWaiting) return;
  FOffset = read.Offset;
  FCarry = std::move(read.Carry);
  if (FCarry.isEmpty() && FOffset == FFollowed.Size) FHeld = FFollowed;
  if (!read.Lines.isEmpty()) FEvents.Appended(read.Lines);
  // More may be there already.
  Poll();
}
