#include "DiskWatch.h"

#include <QApplication>
#include <QFileInfo>

namespace {
// A write arrives as several events (truncate, write, close); one report follows the last of them.
constexpr int KSettleMs = 150;
}  // namespace

TDiskWatch::TDiskWatch(TOnChanged onChanged, QObject *parent) : QObject(parent), FOnChanged(std::move(onChanged)) {
  FSettle.setSingleShot(true);
  FSettle.setInterval(KSettleMs);
  connect(&FSettle, &QTimer::timeout, this, &TDiskWatch::Report);
  connect(&FWatcher, &QFileSystemWatcher::fileChanged, this, &TDiskWatch::Check);
}

void TDiskWatch::Watch(const QString &path) {
  FWatched.insert(path);
  // The watcher drops a file that was deleted or renamed over.
  if (QFileInfo::exists(path) && !FWatcher.files().contains(path)) FWatcher.addPath(path);
}

void TDiskWatch::Unwatch(const QString &path) {
  FWatched.remove(path);
  FPending.remove(path);
  FWatcher.removePath(path);
}

// No burst to wait for: the look happens at once.
void TDiskWatch::CheckAll() {
  FPending.unite(FWatched);
  Report();
}

void TDiskWatch::Check(const QString &path) {
  if (!FWatched.contains(path)) return;
  FPending.insert(path);
  FSettle.start();
}

void TDiskWatch::Report() {
  if (QApplication::activeModalWidget()) {
    FSettle.start();
    return;
  }
  QStringList paths;
  for (const QString &path : std::exchange(FPending, {})) {
    Watch(path);
    paths << path;
  }
  paths.sort();
  if (!paths.isEmpty()) FOnChanged(paths);
}
