#pragma once
// TDiskWatch: notices files that other programs change, replace, truncate or delete. A file watcher
// reports most changes; a look at every watched file when the window is activated catches what a
// watcher misses (network file systems, the system's watch limit). The paths reach the owner
// together, once the burst of events a write makes is over, and only while no modal dialog is open:
// a question about a file must not pop up over another one. The owner compares the files with what
// it loaded; a report says only that a file may have changed.
#include <QFileSystemWatcher>
#include <QObject>
#include <QSet>
#include <QTimer>

#include <functional>

class TDiskWatch : public QObject {
  Q_OBJECT

 public:
  using TOnChanged = std::function<void(const QStringList &paths)>;
  explicit TDiskWatch(TOnChanged onChanged, QObject *parent = nullptr);

  // Watching a path again after its file was replaced or recreated picks up the new file.
  void Watch(const QString &path);
  void Unwatch(const QString &path);
  // Reports a watched path as if it had changed, after the wait for more events.
  void Check(const QString &path);
  // Reports every watched path at once (unless a modal dialog is open).
  void CheckAll();

 private:
  void Report();

  TOnChanged FOnChanged;
  QFileSystemWatcher FWatcher;
  QSet<QString> FWatched;
  QSet<QString> FPending;
  QTimer FSettle;
};
