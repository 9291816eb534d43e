#pragma once
// TResultsModel: the results panel's tree as a model, so the view asks only for the rows it draws.
// A few caption nodes (a Find All's root and its documents, a scan's categories) hold the hits; a
// hit's caption is made from its line only when its row is drawn, so hundreds of thousands of hits
// cost a small record each and no item and no string.
#include "FindAllSearch.h"

#include <QAbstractItemModel>
#include <QStringList>

#include <vector>

// A caption node, holding either nodes or hits.
struct TResultNode {
  QString Caption;
  std::vector<TResultNode> Children;
  QList<TSearchHit> Hits;
  // The line of each hit, sharing its characters with the document's line, so only lines with hits
  // outlive a change or the close of their document; and how a hit's caption is made from its line
  // number and that text.
  QStringList HitLines;
  QString (*HitCaption)(int line, QStringView text) = nullptr;
};

class TResultsModel : public QAbstractItemModel {
  Q_OBJECT

 public:
  using QAbstractItemModel::QAbstractItemModel;

  // Shows roots in place of what was shown.
  void Reset(std::vector<TResultNode> roots);
  // The hit a row stands for; null for a caption node.
  const TSearchHit *HitAt(const QModelIndex &index) const;

  QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
  QModelIndex parent(const QModelIndex &child) const override;
  int rowCount(const QModelIndex &parent = {}) const override;
  int columnCount(const QModelIndex &parent = {}) const override;
  QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex &index) const override;

 private:
  // Every caption node by number, breadth first, so the children of a node are numbered one after
  // another. A row's internal id is its node's number, or for a hit its node's number marked.
  struct TEntry {
    const TResultNode *Node = nullptr;
    qsizetype Parent = -1;
    int Row = 0;
    qsizetype FirstChild = 0;
  };
  static constexpr quintptr KHitMark = quintptr(1) << (sizeof(quintptr) * 8 - 1);
  static bool IsHit(const QModelIndex &index) { return (index.internalId() & KHitMark) != 0; }
  const TEntry &EntryOf(const QModelIndex &index) const { return FEntries[index.internalId() & ~KHitMark]; }

  std::vector<TResultNode> FRoots;
  std::vector<TEntry> FEntries;
};
