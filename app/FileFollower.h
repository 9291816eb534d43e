#pragma once
// TFileFollower: follow mode ("tail -f") for one file. It looks at the file every few
// milliseconds; the bytes appended since the last read are read and decoded into lines on a worker
// and handed over as whole lines (see FollowRead.h). A file that got shorter or was replaced by
// another one (log rotation) is to be read again from its start: the owner reloads it and resumes.
#include "core/FollowRead.h"
#include "platform/FileStamp.h"

#include <QFutureWatcher>
#include <QObject>
#include <QTimer>

#include <functional>

class TFileFollower : public QObject {
  Q_OBJECT

 public:
  struct TEvents {
    // Lines appended to the file; the first continues the last line.
    std::function<void(const QStringList &lines)> Appended;
    // The file was truncated or replaced: the follower waits until Resume.
    std::function<void()> Restart;
  };
  static constexpr int KPollMs = 20;
  // One worker read at most: the lines of one hand-over must join the document in a moment.
  static constexpr qint64 KMaxRead = 4 * 1024 * 1024;

  // Follows path from the state the document holds: stamp is the file as read, up to its size.
  TFileFollower(QString path, TLineRoad road, const TFileStamp &stamp, TEvents events, QObject *parent = nullptr);
  ~TFileFollower() override;
  // After the owner read the file again: follows on from that state.
  void Resume(const TFileStamp &stamp);
  // The file as far as the document holds all of it: its state when everything read so far was
  // appended, else the state it was followed from.
  const TFileStamp &HeldStamp() const { return FHeld; }

 private:
  void Poll();
  void ReadDone();

  QString FPath;
  TLineRoad FRoad;
  TEvents FEvents;
  TFileStamp FFollowed;  // the file being followed (identity) as last seen
  TFileStamp FHeld;
  qint64 FOffset = 0;
  QByteArray FCarry;
  bool FWaiting = false;  // for Resume
  int FQuietPolls = 0;
  QTimer FPoll;
  QFutureWatcher<TAppendedText> FRead;
};
