#pragma once
// The Locate Signals rule written out plainly, for checking the real scan: ASCII letters
// lower-cased, each keyword searched as a substring, the first occurrence (the longest of those
// starting there) per category.
#include <QStringList>
#include <vector>

#include "tools/SignalScan.h"

// firstLine: the document line of lines[0], zero-based.
inline std::vector<TSignalHit> NaiveSignalScan(int category, const QStringList &lines, qsizetype firstLine = 0) {
  std::vector<TSignalHit> hits;
  for (qsizetype index = 0; index < lines.size(); ++index) {
    QString lower = lines[index];
    for (QChar &c : lower)
      if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + 32);
    for (int tested = 0; tested < KSignalCategoryCount; ++tested) {
      if (category != KAllSignalCategories && category != tested) continue;
      TSignalHit best{tested, firstLine + index, -1, 0};
      for (const QString &keyword : SignalCategory(tested).Keywords)
        for (qsizetype at = lower.indexOf(keyword); at >= 0; at = lower.indexOf(keyword, at + 1))
          if (best.Column < 0 || at < best.Column || (at == best.Column && keyword.size() > best.Length)) {
            best.Column = at;
            best.Length = keyword.size();
          }
      if (best.Column >= 0) hits.push_back(best);
    }
  }
  return hits;
}
