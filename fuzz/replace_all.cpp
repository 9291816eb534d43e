// Replace All changes exactly the matches a naive left-to-right walk finds, one line at a time,
// and Undo and Redo walk the document back and forth through its states without losing a unit:
// after several Replace Alls, undoing them all gives the first text exactly, and redoing them all
// gives each replaced text again, repeatedly.
#include "FuzzApplication.h"
#include "FuzzCheck.h"
#include "editor/Edit.h"
#include "editor/LiteralSearch.h"
#include "editor/RegexSearch.h"

#include <fuzzer/FuzzedDataProvider.h>


namespace {

constexpr char16_t KUnits[] = {u'a', u'A', u'b', u' ', u'\n', u'\r', u'\t', 0x01, 0xE9, 0xD83D, 0xDE00, u'$', u'1'};

QString TextFrom(FuzzedDataProvider &input, int maxLength) {
  QString text;
  const int length = input.ConsumeIntegralInRange(0, maxLength);
  for (int k = 0; k < length; ++k) text.append(QChar(KUnits[input.ConsumeIntegralInRange<size_t>(0, std::size(KUnits) - 1)]));
  return text;
}

// Case is folded one unit at a time, as the literal engine promises.
bool OccursAt(const QString &line, qsizetype at, const QString &pattern, bool matchCase) {
  if (pattern.isEmpty() || at + pattern.size() > line.size()) return false;
  for (qsizetype k = 0; k < pattern.size(); ++k) {
    const QChar a = line[at + k], b = pattern[k];
    if (matchCase ? a != b : QChar::toLower(a.unicode()) != QChar::toLower(b.unicode())) return false;
  }
  return true;
}

// Lines as the store keeps them after a literal Replace All: every occurrence, taken left to right
// without overlap, replaced by the replacement with its control units shown as dots.
QStringList NaiveReplaceAll(const QStringList &lines, const QString &pattern, const QString &replacement, bool matchCase) {
  const QString stored = TMELineList::Sanitize(replacement);
  QStringList out;
  for (const QString &line : lines) {
    QString replaced;
    qsizetype at = 0;
    while (at < line.size()) {
      if (OccursAt(line, at, pattern, matchCase)) {
        replaced += stored;
        at += pattern.size();
      } else {
        replaced += line[at++];
      }
    }
    out.append(replaced);
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static TMEEdit edit;
  static TMEEditSearch literal;
  static TMEEditRegexSearch regex;
  FuzzedDataProvider input(data, size);
  edit.SetText(TextFrom(input, 40));

  QList<QStringList> states{edit.Lines().Lines()};
  for (int round = 0; round < 3 && input.remaining_bytes() > 0; ++round) {
    const bool useRegex = input.ConsumeBool();
    const bool matchCase = input.ConsumeBool();
    const QString pattern = TextFrom(input, 3);
    const QString replacement = TextFrom(input, 3);
    edit.SetSearchEngine(useRegex ? static_cast<TMEEditSearchCustom *>(&regex) : &literal);
    const TMESearchOptions options = ssoReplace | ssoReplaceAll | (matchCase ? ssoMatchCase : 0);
    const QStringList before = edit.Lines().Lines();
    const bool changed = edit.SearchReplace(pattern, replacement, options) > 0 && edit.Lines().Lines() != before;
    if (!useRegex)
      FUZZ_CHECK(edit.Lines().Lines() == NaiveReplaceAll(before, pattern, replacement, matchCase),
                 QStringLiteral("pattern \"%1\" by \"%2\" in \"%3\"").arg(pattern, replacement, before.join(u'|')));
    if (changed) states.append(edit.Lines().Lines());
  }

  for (int pass = 0; pass < 2; ++pass) {
    for (qsizetype k = states.size() - 1; k > 0; --k) {
      FUZZ_CHECK(edit.CanUndo());
      edit.Undo();
      FUZZ_CHECK(edit.Lines().Lines() == states[k - 1], QString::number(k));
    }
    FUZZ_CHECK(!edit.CanUndo());
    for (qsizetype k = 1; k < states.size(); ++k) {
      FUZZ_CHECK(edit.CanRedo());
      edit.Redo();
      FUZZ_CHECK(edit.Lines().Lines() == states[k], QString::number(k));
    }
    FUZZ_CHECK(!edit.CanRedo());
  }
  return 0;
}
