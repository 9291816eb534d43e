// The CSV rules on small texts: records read exactly as a plain character-by-character reader reads
// them (a double quote opens a quoted part only at the start of a field); a text that ends inside
// an open quoted part is refused by every command, which then changes nothing; written records
// read back as the same records; every command's output is what writing the reference's records
// gives; delimiter detection agrees with a reference of its scoring; a column list is read as the
// plain rules read it, whatever its ranges.
#include "FuzzCheck.h"
#include "FuzzText.h"
#include "tools/CsvColumns.h"
#include "tools/CsvDelimiter.h"
#include "tools/CsvFormat.h"
#include "tools/CsvOperations.h"
#include "tools/TextRules.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <optional>

namespace {

// Texts made of the characters that matter to CSV and a few others.
QString FuzzText(FuzzedDataProvider &input, size_t maxLength) {
  // Fifteen characters; the doubled quote and the repeated CR LF make quotes and line breaks more
  // frequent, and each byte picks one by its value modulo the length.
  static const QStringView alphabet = u",;\t|\"\"\r\n\r\nab x\u00e9";
  QString text;
  const std::string bytes = input.ConsumeRandomLengthString(maxLength);
  for (const char byte : bytes) text += alphabet[quint8(byte) % alphabet.size()];
  return text;
}

// Records as the reading rules define them, one character at a time; none when the text ends
// inside a quoted part.
std::optional<TCsvRecords> ReferenceParse(QStringView text, QChar delim) {
  TCsvRecords records;
  QStringList record;
  QString field;
  bool atFieldStart = true, inQuotes = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (inQuotes) {
      // Inside quotes a doubled quote adds one '"' and a single quote closes the quoted part; what
      // follows joins the same field, so "a"b reads as ab.
      if (c != u'"') field += c;
      else if (i + 1 < text.size() && text[i + 1] == u'"') field += text[++i];
      else inQuotes = false;
    } else if (c == delim) {
      record << field;
      field.clear();
      atFieldStart = true;
    } else if (c == u'\r' || c == u'\n') {
      // CR LF counts as one break; a lone CR or LF ends a record too.
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      record << field;
      records << record;
      record.clear();
      field.clear();
      atFieldStart = true;
    } else if (c == u'"' && atFieldStart) {
      inQuotes = true;
      atFieldStart = false;
    } else {
      field += c;
      atFieldStart = false;
    }
  }
  // Text ending inside a quoted part has no records at all.
  if (inQuotes) return std::nullopt;
  // A final line break makes no empty last record.
  if (!text.isEmpty() && text.back() != u'\r' && text.back() != u'\n') records << (record << field);
  return records;
}

QString ReferenceWrite(const TCsvRecords &records, QChar delim, QStringView eol, bool quoteAll) {
  QStringList lines;
  for (const QStringList &record : records) {
    QStringList fields;
    // Each field is taken by value so its quotes can be doubled in place.
    for (QString field : record) {
      // Quoting is needed for a field holding the delimiter, a quote, CR or LF; quoteAll quotes
      // every field, empty ones included.
      const bool needs =
          field.contains(delim) || field.contains(u'"') || field.contains(u'\r') || field.contains(u'\n');
      if (quoteAll || needs) field = u'"' + field.replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
      fields << field;
    }
    lines << fields.join(delim);
  }
  // Records are joined by eol, with none after the last.
  return lines.join(eol);
}

QString Dump(const TCsvRecords &records) {
  QStringList shown;
  for (const QStringList &record : records) shown << u'[' + Shown(record.join(u'|')) + u']';
  return shown.join(u' ');
}

// Only these delimiters are held to the reference parse; commands must refuse the others.
bool IsUsable(QChar delim) { return delim != u'"' && delim != u'\r' && delim != u'\n'; }

void CheckParseAndCommands(FuzzedDataProvider &input) {
  // Includes '"' and LF, which are unusable, and the letter 'x', which is usable although the
  // alphabet also holds it.
  static const QChar delims[] = {u',', u';', u'\t', u'|', u'"', u'\n', u'x'};
  static const QStringView eols[] = {u"\r\n", u"\n", u"\r", u""};
  const QChar delim = delims[input.ConsumeIntegralInRange<size_t>(0, std::size(delims) - 1)];
  const QChar other = delims[input.ConsumeIntegralInRange<size_t>(0, std::size(delims) - 1)];
  const QStringView eol = eols[input.ConsumeIntegralInRange<size_t>(0, std::size(eols) - 1)];
  // An empty eol is expected to give CR LF between records in every command's output.
  const QStringView recordBreak = eol.isEmpty() ? QStringView(u"\r\n") : eol;
  // A short list from the alphabet with a and b as digits and x as a dash; an invalid list must
  // make every selection refuse.
  const QString columnList = FuzzText(input, 8).replace(u'a', u'1').replace(u'b', u'2').replace(u'x', u'-');
  const QString text = FuzzText(input, 96);

  const std::optional<TCsvRecords> expected = ReferenceParse(text, delim);
  const TResult<TCsvRecords> parsed = ParseCsv(text, delim);
  // With an unusable delimiter the parse result is not checked at all.
  if (IsUsable(delim)) {
    FUZZ_CHECK(parsed.IsOk() == expected.has_value(), Shown(text));
    if (expected)
      FUZZ_CHECK(parsed.Value() == *expected,
                 Shown(text) + u" => "_qs + Dump(parsed.Value()) + u" / "_qs + Dump(*expected));
  }

  // Replacing needs both delimiters usable and a text that closes all its quoted parts; then the
  // output must be the reference's records written with the new delimiter, quoted only where
  // needed.
  const bool usable = IsUsable(delim) && IsUsable(other) && expected.has_value();
  const TTextResult replaced = CsvReplaceDelimiter(text, delim, other, eol);
  FUZZ_CHECK(replaced.IsOk() == usable, Shown(text));
  if (usable) FUZZ_CHECK(replaced.Value() == ReferenceWrite(*expected, other, recordBreak, false), Shown(text));
  const TTextResult quoted = CsvQuoteAll(text, delim, eol);
  const TTextResult unquoted = CsvUnquoteAll(text, delim, eol);
  const bool sameUsable = IsUsable(delim) && expected.has_value();
  // Quoting and unquoting all fields depend only on the one delimiter and a closed text.
  FUZZ_CHECK(quoted.IsOk() == sameUsable && unquoted.IsOk() == sameUsable, Shown(text));
  if (sameUsable) {
    FUZZ_CHECK(quoted.Value() == ReferenceWrite(*expected, delim, recordBreak, true), Shown(text));
    FUZZ_CHECK(unquoted.Value() == ReferenceWrite(*expected, delim, recordBreak, false), Shown(text));
  }

  const TResult<TColumnSet> columns = ParseColumnSpec(columnList);
  // The set holds 0-based indices, so field i is kept when the set contains i under Keep, or
  // dropped when it does under Remove.
  for (const TColumnChoice choice : {TColumnChoice::Keep, TColumnChoice::Remove}) {
    const TTextResult selected = CsvSelectColumns(text, delim, eol, choice, columnList);
    FUZZ_CHECK(selected.IsOk() == (sameUsable && columns.IsOk()), Shown(text) + u' ' + Shown(columnList));
    if (!selected.IsOk()) continue;
    TCsvRecords kept = *expected;
    for (QStringList &record : kept) {
      QStringList fields;
      for (qsizetype i = 0; i < record.size(); ++i)
        if (columns.Value().Contains(qint32(i)) == (choice == TColumnChoice::Keep)) fields << record[i];
      record = fields;
    }
    FUZZ_CHECK(selected.Value() == ReferenceWrite(kept, delim, recordBreak, false), Shown(text) + u' ' + Shown(columnList));
  }
}

// Records of at least one field, the last not a lone empty field (which a final break cannot show),
// read back as written, whatever the fields hold.
void CheckRoundTrip(FuzzedDataProvider &input) {
  static const QChar delims[] = {u',', u';', u'\t', u'|', u'x'};
  static const QStringView eols[] = {u"\r\n", u"\n", u"\r"};
  const QChar delim = delims[input.ConsumeIntegralInRange<size_t>(0, std::size(delims) - 1)];
  const QStringView eol = eols[input.ConsumeIntegralInRange<size_t>(0, std::size(eols) - 1)];
  TCsvRecords records;
  const int count = input.ConsumeIntegralInRange(1, 5);
  for (int r = 0; r < count; ++r) {
    QStringList record;
    const int fields = input.ConsumeIntegralInRange(1, 4);
    for (int f = 0; f < fields; ++f) record << FuzzText(input, 6);
    records << record;
  }
  // A last record of one empty field writes as an empty last line, which reading drops; a second
  // empty field makes it a lone delimiter, as "," for a comma.
  if (records.last() == QStringList(QString())) records.last() << QString();
  const QString written = WriteCsv(records, delim, eol);
  const TResult<TCsvRecords> back = ParseCsv(written, delim);
  // Written records must read back equal, whatever quotes, delimiters or breaks their fields hold.
  FUZZ_CHECK(back.IsOk() && back.Value() == records,
             Shown(written) + u" => "_qs + Dump(back.Value()) + u" / "_qs + Dump(records));
  // Writing must also quote exactly where the reference does.
  FUZZ_CHECK(written == ReferenceWrite(records, delim, eol, false), Shown(written));
}

// Counts the delimiters outside quoted parts as the reader sees them; a quoted part may be left open.
qsizetype CountOutside(const QString &text, QChar delim) {
  qsizetype count = 0;
  bool atFieldStart = true, inQuotes = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (inQuotes) {
      // A doubled quote inside a quoted part is stepped over as one; a single quote closes the
      // part.
      if (c == u'"') {
        if (i + 1 < text.size() && text[i + 1] == u'"') ++i;
        else inQuotes = false;
      }
    } else if (c == delim) {
      ++count;
      atFieldStart = true;
    } else if (c == u'\r' || c == u'\n') {
      // A line break starts a new field but, unlike the delimiter, is not counted.
      atFieldStart = true;
    } else {
      // A quote opens a quoted part only at a field's start; a text left inside one keeps the
      // count reached before it opened.
      inQuotes = c == u'"' && atFieldStart;
      atFieldStart = false;
    }
  }
  return count;
}

// The scoring of detection written out plainly, each line's delimiters counted with the reader.
std::optional<QChar> ReferenceDetect(QStringView text) {
  static const QChar candidates[] = {u',', u';', u'\t', u'|'};
  QStringList lines;
  ForEachLine(text, [&](QStringView line, QStringView) {
    // Only the first ten non-blank lines are scored.
    if (!Trimmed(line).isEmpty() && lines.size() < 10) lines << line.toString();
  });
  std::optional<QChar> winner;
  qint64 best = 0;
  for (const QChar candidate : candidates) {
    qint64 total = 0;
    QList<qsizetype> counts;
    for (const QString &line : lines) {
      counts << CountOutside(line, candidate);
      total += counts.last();
    }
    // Consistent means every line has the same count; a single line is always consistent.
    const bool consistent = std::all_of(counts.begin(), counts.end(), [&](qsizetype c) { return c == counts[0]; });
    // The bonus of 100000 exceeds any total a 160-character text can reach, so a consistent
    // candidate beats an inconsistent one; for lines "a,b;c" and "a;b", comma scores 1 and
    // semicolon 100002, so ';' wins.
    const qint64 score = total + (consistent ? 100000 : 0);
    // A candidate must appear at least once, and a tie keeps the earlier candidate in the order
    // comma, semicolon, tab, bar.
    if (total > 0 && (!winner || score > best)) {
      winner = candidate;
      best = score;
    }
  }
  return winner;
}

void CheckDetection(FuzzedDataProvider &input) {
  static const QStringView stores[] = {u"", u",", u";", u"x"};
  const QStringView stored = stores[input.ConsumeIntegralInRange<size_t>(0, std::size(stores) - 1)];
  const QString text = FuzzText(input, 160);
  const std::optional<QChar> detected = ReferenceDetect(text);
  FUZZ_CHECK(DetectCsvDelimiter(text) == detected, Shown(text));
  // A stored delimiter holds while it still stands outside quotes somewhere in the text.
  const bool storedStands = !stored.isEmpty() && CountOutside(text, stored.front()) > 0;
  const QChar active = storedStands       ? stored.front()
                       : detected         ? *detected
                       : stored.isEmpty() ? QChar(u',')
                                          : stored.front();
  FUZZ_CHECK(ActiveCsvDelimiter(stored, text) == active, Shown(text));
  // The tool's own count must agree with this one for each candidate.
  for (const QChar candidate : {u',', u';', u'\t', u'|'})
    FUZZ_CHECK(CountOutsideQuotes(text, candidate) == CountOutside(text, candidate), Shown(text));
}

// The column list read by the plain rules into intervals; membership checked around every end.
void CheckColumns(FuzzedDataProvider &input) {
  // Pieces include 0, -1, the 32-bit maximum and one past it, so the error paths and overflow are
  // reached.
  static const QStringView pieces[] = {u"1", u"2", u"3", u"10", u"0", u"-", u",", u" ", u"x", u"$",
                                       u"2147483647", u"2147483648", u"-1", u"65", u"64"};
  QString columnList;
  // The length test comes before appending, so a list can pass 40 by up to one piece.
  while (input.remaining_bytes() > 0 && columnList.size() < 40)
    columnList += pieces[input.ConsumeIntegralInRange<size_t>(0, std::size(pieces) - 1)];
  std::vector<std::pair<qint64, qint64>> ranges;
  QString error;
  // Items are split on commas and trimmed; empty items are skipped, and after the first error the
  // rest are ignored so the message names the first bad item.
  for (const QString &raw : columnList.split(u',')) {
    const QString item = Trimmed(raw).toString();
    if (item.isEmpty() || !error.isEmpty()) continue;
    const qsizetype dash = item.indexOf(u'-');
    // A number must read as a positive 32-bit value; 0 and 2147483648 both fail.
    const auto number = [](QStringView t) {
      const std::optional<qint32> v = ReadInt32(Trimmed(t));
      return v && *v > 0 ? std::optional<qint64>(*v) : std::nullopt;
    };
    if (dash < 0) {
      // A single column n becomes the 0-based range n - 1 to n - 1.
      if (const auto n = number(item)) ranges.push_back({*n - 1, *n - 1});
      else error = QStringLiteral("Invalid column: ") + item;
    } else {
      // Split at the first '-': "-1" has an empty left side and "3-1" runs backwards, both invalid
      // ranges.
      const auto a = number(QStringView(item).first(dash)), b = number(QStringView(item).sliced(dash + 1));
      if (a && b && *b >= *a) ranges.push_back({*a - 1, *b - 1});
      else error = QStringLiteral("Invalid column range: ") + item;
    }
  }
  // A list with no items at all, such as " , ", is its own error.
  if (error.isEmpty() && ranges.empty()) error = QStringLiteral("No columns specified");
  const TResult<TColumnSet> set = ParseColumnSpec(columnList);
  // The tool must agree on success and give the same message word for word.
  FUZZ_CHECK(set.IsOk() == error.isEmpty() && set.Error() == error, Shown(columnList) + u' ' + set.Error());
  if (!set.IsOk()) return;
  const std::vector<TColumnSet::TRange> &kept = set.Value().Ranges();
  // The stored ranges must each be non-empty and sorted with a gap between neighbours, so "1-2,3"
  // must come back as one range 0 to 2.
  for (size_t i = 0; i < kept.size(); ++i) {
    FUZZ_CHECK(kept[i].First <= kept[i].Last, Shown(columnList));
    if (i > 0) FUZZ_CHECK(qint64(kept[i - 1].Last) + 1 < kept[i].First, Shown(columnList));
  }
  std::vector<qint64> probes;
  for (const auto &[first, last] : ranges)
    for (const qint64 at : {first - 1, first, first + 1, last - 1, last, last + 1}) probes.push_back(at);
  for (const qint64 at : probes) {
    // Probes below 0 or above the 32-bit maximum cannot be asked of Contains.
    if (at < 0 || at > std::numeric_limits<qint32>::max()) continue;
    const bool inside =
        std::any_of(ranges.begin(), ranges.end(), [&](auto r) { return r.first <= at && at <= r.second; });
    FUZZ_CHECK(set.Value().Contains(qint32(at)) == inside, Shown(columnList) + QStringLiteral(" at %1").arg(at));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  FuzzedDataProvider input(data, size);
  // Each input goes to one of four checks, chosen by its first draw.
  switch (input.ConsumeIntegralInRange(0, 3)) {
    case 0: CheckParseAndCommands(input); break;
    case 1: CheckRoundTrip(input); break;
    case 2: CheckDetection(input); break;
    default: CheckColumns(input); break;
  }
  return 0;
}
