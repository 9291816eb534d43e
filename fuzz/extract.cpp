// Every extraction kind finds, on small texts, exactly what its pattern run line by line through
// Qt's own PCRE2 wrapper finds, with the value taken from the same group and filtered the same way,
// even when the JIT's stack is too small for a line (no match may be dropped then); values and
// counts come in the order they first appeared; the tallies of two halves of the lines, joined,
// equal the tally of one pass; an IPv4 value is a dotted quad that stands in no longer dotted run,
// and a domain is the bare host.
#include "FuzzCheck.h"
#include "FuzzText.h"
#include "tools/ExtractFilters.h"
#include "tools/ExtractScan.h"

#include <QRegularExpression>

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>

namespace {

// Pieces of the things the kinds look for, so short inputs often make whole or nearly whole ones.
constexpr const char16_t *KPieces[] = {
    u"http://", u"HTTPS://", u"hTTp://", u"user:pw@", u"@", u".", u"..", u"example", u".com", u":8080", u"/",
    u"?q=1", u")", u"[2001:db8::1]", u"%eth0", u"1", u"25", u"255", u"256", u"0", u"10.0.0.1", u"192.168.1.1",
    u"8.8.8.8", u"1.3.6.1.4", u"C:\\", u"\\", u"HKLM:\\", u"dir", u"\"", u"'", u"href=", u"SRC = ", u"<a ",
    u"2024-05-01", u"T10:00:00", u" 12:00:00", u".123", u"+05:30", u"Z", u"01/Jan/2024:10:00:00 +0000",
    u"0123456789abcdef", u"(555) 123-4567", u"\u00e9", u"\U00010428"};

QStringList FuzzLines(FuzzedDataProvider &input) {
  QStringList lines(1);
  while (input.remaining_bytes() > 0 && lines.size() <= 6 && lines.last().size() < 300) {
    const quint8 pick = input.ConsumeIntegral<quint8>();
    if (pick < std::size(KPieces)) lines.last() += QString::fromUtf16(KPieces[pick]);
    else if (pick < 200) lines.last() += QChar(char16_t(0x20 + pick % 0x5F));
    else if (pick < 210) lines << QString();
    else if (pick < 230) lines.last() += u' ';
    else lines.last() += QChar(char16_t(0xD800 + (pick & 7) * 0x100));  // a lone surrogate now and then
  }
  return lines;
}


// Qt's wrapper reads the text as UTF-16 by code point: a class naming the surrogate units stands
// there for the characters beyond the BMP.
QString AsCodePointPattern(QString pattern) {
  return pattern.replace(QStringLiteral("\\x{D800}-\\x{DFFF}"), QStringLiteral("\\x{10000}-\\x{10FFFF}"));
}

struct TTallyView {
  std::vector<QString> Values;
  std::vector<qint64> Counts;
  qint64 Matches = 0;
  friend bool operator==(const TTallyView &, const TTallyView &) = default;
};

TTallyView ViewOf(const TExtractTally &tally) { return {tally.Values(), tally.Counts(), tally.MatchCount()}; }

void Count(TTallyView &tally, const QString &value) {
  ++tally.Matches;
  const auto at = std::find(tally.Values.begin(), tally.Values.end(), value);
  if (at != tally.Values.end()) {
    ++tally.Counts[size_t(at - tally.Values.begin())];
    return;
  }
  tally.Values.push_back(value);
  tally.Counts.push_back(1);
}

TTallyView ReferenceTally(const QStringList &lines, const TExtractSpec &kindRules) {
  const QRegularExpression pattern(AsCodePointPattern(kindRules.Pattern));
  FUZZ_CHECK(pattern.isValid(), pattern.errorString());
  TTallyView tally;
  for (const QString &line : lines) {
    for (QRegularExpressionMatchIterator it = pattern.globalMatch(line); it.hasNext();) {
      const QRegularExpressionMatch match = it.next();
      QString value = kindRules.Group != 0 ? match.captured(kindRules.Group) : match.captured(0);
      if (value.isEmpty()) value = kindRules.AltGroup >= 0 && match.lastCapturedIndex() >= kindRules.AltGroup
                                       ? match.captured(kindRules.AltGroup)
                                       : match.captured(0);
      if (kindRules.PublicIPOnly && !IsPublicIPv4(value)) continue;
      if (kindRules.PhoneFilter) {
        value = NormalizePhone(value);
        if (!IsAcceptedPhone(value)) continue;
      }
      if (!value.isEmpty()) Count(tally, value);
    }
  }
  return tally;
}

TExtractTally Scan(const TExtractSpec &kindRules, TScanLines lines, size_t jitStackLimit) {
  TExtractScanner scanner(kindRules, TRegexPattern::Compile(kindRules.Pattern), jitStackLimit);
  TExtractTally tally;
  const std::atomic_bool cancel = false;
  FUZZ_CHECK(scanner.Scan(lines, tally, cancel));
  return tally;
}

// No value of the IPv4 kinds sits in a longer dotted run of numbers where it was found.
void CheckIPv4Values(const QStringList &lines, const TTallyView &found) {
  for (const QString &value : found.Values) {
    FUZZ_CHECK(ReadDottedQuad(value).has_value(), value);
    bool standsAlone = false;
    for (const QString &line : lines)
      for (qsizetype at = line.indexOf(value); at >= 0 && !standsAlone; at = line.indexOf(value, at + 1)) {
        const qsizetype end = at + value.size();
        const bool digitBefore = at > 0 && line[at - 1].isDigit() && line[at - 1].unicode() < 128;
        const bool dottedBefore =
            at > 1 && line[at - 1] == u'.' && line[at - 2].unicode() < 128 && line[at - 2].isDigit();
        const bool digitAfter = end < line.size() && line[end].unicode() < 128 && line[end].isDigit();
        const bool dottedAfter =
            end + 1 < line.size() && line[end] == u'.' && line[end + 1].unicode() < 128 && line[end + 1].isDigit();
        standsAlone = !digitBefore && !dottedBefore && !digitAfter && !dottedAfter;
      }
    FUZZ_CHECK(standsAlone, value);
  }
}

// A domain is a host: no user information, port, path or query comes with it.
void CheckDomainValues(const TTallyView &found) {
  for (const QString &value : found.Values) {
    for (QChar c : QStringView(u"@/?#\"'<>,;")) FUZZ_CHECK(!value.contains(c), value);
    FUZZ_CHECK(value.startsWith(u'[') ? value.endsWith(u']') : !value.contains(u':'), value);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  FuzzedDataProvider input(data, size);
  const auto kind = TExtractKind(input.ConsumeIntegralInRange(0, KExtractKindCount - 1));
  // A stack this small sends lines with long runs to the interpreter.
  const size_t jitStackLimit = input.ConsumeBool() ? TRegexMatcher::KJitStackLimit : 1024;
  const QStringList lines = FuzzLines(input);
  const TExtractSpec kindRules = ExtractSpecOf(kind);
  const TScanLines all = ScanLinesOf(lines);

  const TExtractTally whole = Scan(kindRules, all, jitStackLimit);
  FUZZ_CHECK(whole.LinesGivenUp() == 0);
  const qsizetype half = lines.size() / 2;
  TExtractTally joined = Scan(kindRules, all.first(size_t(half)), jitStackLimit);
  joined.Append(Scan(kindRules, all.subspan(size_t(half)), jitStackLimit));
  FUZZ_CHECK(ViewOf(joined) == ViewOf(whole), lines.join(u'\n'));

  const bool valid = std::all_of(lines.begin(), lines.end(), [](const QString &line) { return IsValidUtf16(line); });
  if (!valid) return 0;
  const TTallyView found = ViewOf(whole);
  const TTallyView expected = ReferenceTally(lines, kindRules);
  FUZZ_CHECK(found == expected, lines.join(u'\n') + u" => "_qs +
                                    QStringList(found.Values.begin(), found.Values.end()).join(u'|') + u" / "_qs +
                                    QStringList(expected.Values.begin(), expected.Values.end()).join(u'|'));
  if (kind == TExtractKind::IPv4Addresses || kind == TExtractKind::IPv4AddressCounts) CheckIPv4Values(lines, found);
  if (kind == TExtractKind::Domains) CheckDomainValues(found);
  return 0;
}
