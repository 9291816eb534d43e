/*
 * Maps a tree of caption nodes onto Qt's model by numbers instead of pointers. Reset numbers every
 * caption node breadth first into FEntries, and index and parent then move between rows by those
 * numbers alone. A hit row carries its node's number with the top bit set. The data method builds
 * a hit's caption only when the view asks for it.
 */
#include "ResultsModel.h"

void TResultsModel::Reset(std::vector<TResultNode> roots) {
  beginResetModel();
  FRoots = std::move(roots);
  FEntries.clear();
  // Roots take the numbers 0 to n-1, so a root's number equals its row, and index() can use the
  // row as the id.
  for (size_t row = 0; row < FRoots.size(); ++row) FEntries.push_back({&FRoots[row], -1, int(row), 0});
  // The loop reads FEntries.size() on each pass, so the children it appends are numbered in turn.
  // Example: root A with documents D1 and D2 gives A=0, D1=1 and D2=2, with A.FirstChild=1.
  for (size_t number = 0; number < FEntries.size(); ++number) {
    FEntries[number].FirstChild = qsizetype(FEntries.size());
    const std::vector<TResultNode> &children = FEntries[number].Node->Children;
    for (size_t row = 0; row < children.size(); ++row)
      FEntries.push_back({&children[row], qsizetype(number), int(row), 0});
  }
  endResetModel();
}

const TSearchHit *TResultsModel::HitAt(const QModelIndex &index) const {
  if (!index.isValid() || index.model() != this || !IsHit(index)) return nullptr;
  return &EntryOf(index).Node->Hits[index.row()];
}

QModelIndex TResultsModel::index(int row, int column, const QModelIndex &parent) const {
  if (row < 0 || column != 0) return {};
  if (!parent.isValid())
    return size_t(row) < FRoots.size() ? createIndex(row, 0, quintptr(row)) : QModelIndex();
  if (IsHit(parent)) return {};
  const TEntry &entry = EntryOf(parent);
  if (!entry.Node->Children.empty())
    return size_t(row) < entry.Node->Children.size() ? createIndex(row, 0, quintptr(entry.FirstChild + row))
                                                     : QModelIndex();
  // A node with children shows only them; its hits show only when it has no children. A hit row
  // under D1 (number 1) gets the id 1 with KHitMark set.
  return row < entry.Node->Hits.size() ? createIndex(row, 0, parent.internalId() | KHitMark) : QModelIndex();
}

QModelIndex TResultsModel::parent(const QModelIndex &child) const {
  if (!child.isValid()) return {};
  if (IsHit(child)) {
    // Stripping the mark gives the hit's node, whose own row Reset stored.
    const quintptr number = child.internalId() & ~KHitMark;
    return createIndex(FEntries[number].Row, 0, number);
  }
  const qsizetype parent = EntryOf(child).Parent;
  return parent < 0 ? QModelIndex() : createIndex(FEntries[size_t(parent)].Row, 0, quintptr(parent));
}

int TResultsModel::rowCount(const QModelIndex &parent) const {
  if (!parent.isValid()) return int(FRoots.size());
  if (parent.column() != 0 || IsHit(parent)) return 0;
  const TResultNode &node = *EntryOf(parent).Node;
  return node.Children.empty() ? int(node.Hits.size()) : int(node.Children.size());
}

int TResultsModel::columnCount(const QModelIndex &) const { return 1; }

QVariant TResultsModel::data(const QModelIndex &index, int role) const {
  if (!index.isValid() || role != Qt::DisplayRole) return {};
  const TResultNode &node = *EntryOf(index).Node;
  if (!IsHit(index)) return node.Caption;
  // HitLines.value answers an empty string when a node has fewer lines than hits.
  return node.HitCaption ? node.HitCaption(node.Hits[index.row()].Line, node.HitLines.value(index.row())) : QString();
}

Qt::ItemFlags TResultsModel::flags(const QModelIndex &index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  return IsHit(index) ? flags | Qt::ItemNeverHasChildren : flags;
}
