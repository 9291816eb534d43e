/*
 * On Unix the stamp comes from stat, with a nanosecond modification time plus the device and
 * inode. Elsewhere QFileInfo gives the size and a millisecond time scaled to nanoseconds, and
 * Device and Inode stay zero. Anything that is not a regular file returns the default stamp.
 */
#include "FileStamp.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

TFileStamp ReadFileStamp(const QString &path) {
  TFileStamp stamp;
  if (path.isEmpty()) return stamp;
#ifdef Q_OS_UNIX
  struct stat info {};
  if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode)) return stamp;
  stamp.Exists = true;
  stamp.Size = info.st_size;
  stamp.ModifiedNs = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
  stamp.Device = info.st_dev;
  stamp.Inode = info.st_ino;
#else
  const QFileInfo info(path);
  if (!info.isFile()) return stamp;
  stamp.Exists = true;
  stamp.Size = info.size();
  stamp.ModifiedNs = info.lastModified().toMSecsSinceEpoch() * 1000000;
#endif
  return stamp;
}
