#pragma once
// What tells one state of a file on disk from another: a write by another program changes its size
// or modification time, a replacement (by rename, as many editors and log rotation do) its identity.
#include <QString>

struct TFileStamp {
  bool Exists = false;  // a regular file is there
  qint64 Size = 0;
  qint64 ModifiedNs = 0;
  quint64 Device = 0;
  quint64 Inode = 0;

  friend bool operator==(const TFileStamp &, const TFileStamp &) = default;
};

// A missing file, or one that cannot be examined, has a stamp that Exists not.
TFileStamp ReadFileStamp(const QString &path);
