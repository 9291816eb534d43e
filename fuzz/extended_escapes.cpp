// The Extended mode's escapes turn any text typed into the find box into a search text without
// breaking it: well-formed UTF-16 stays well-formed (an escape never makes or splits a surrogate),
// the result is never longer, a text without backslashes is itself, an escape cut by the end of the
// text is kept as typed, and every text written with escapes (each control unit and backslash as
// an escape) expands back to exactly that text.
#include "FuzzCheck.h"
#include "app/search/SearchText.h"

#include <fuzzer/FuzzedDataProvider.h>

namespace {

constexpr char16_t KUnits[] = {u'\\', u'x', u'0', u'9', u'a', u'F', u'g', u'n', u'r', u't', 0,
                               u'\n', u'\r', u'\t', 0x1B, 0xE9, 0xD83D, 0xDE00};

QString TextFrom(FuzzedDataProvider &input) {
  QString text;
  const int length = input.ConsumeIntegralInRange(0, 24);
  for (int k = 0; k < length; ++k) {
    if (input.ConsumeIntegralInRange(0, 7) == 0) text.append(QChar(input.ConsumeIntegral<char16_t>()));
    else text.append(QChar(KUnits[input.ConsumeIntegralInRange<size_t>(0, std::size(KUnits) - 1)]));
  }
  return text;
}

bool WellFormed(QStringView text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
    else if (text[i].isSurrogate()) return false;
  }
  return true;
}

bool IsHexDigit(QChar c) { return QStringView(u"0123456789abcdefABCDEF").contains(c); }

// How a user could type text in Extended mode; shortHex takes "\x9" over "\x09" where the next
// unit cannot be read as a second digit.
QString Escape(const QString &text, bool shortHex) {
  QString typed;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    switch (c) {
      case u'\\': typed += u"\\\\"; break;
      case u'\n': typed += u"\\n"; break;
      case u'\r': typed += u"\\r"; break;
      case u'\t': typed += u"\\t"; break;
      case 0: typed += u"\\0"; break;
      default:
        if (c >= 0x20 && c != 0x7F) {
          typed += QChar(c);
        } else {
          const bool oneDigit = shortHex && c < 16 && (i + 1 == text.size() || !IsHexDigit(text[i + 1]));
          typed += QStringLiteral("\\x") + QString::number(c, 16).rightJustified(oneDigit ? 1 : 2, u'0');
        }
    }
  }
  return typed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  FuzzedDataProvider input(data, size);
  const bool shortHex = input.ConsumeBool();
  const QString text = TextFrom(input);

  const QString expanded = ExpandEscapes(text);
  FUZZ_CHECK(expanded.size() <= text.size(), text);
  FUZZ_CHECK(!WellFormed(text) || WellFormed(expanded), text);
  if (!text.contains(u'\\')) FUZZ_CHECK(expanded == text, text);

  const QString typed = Escape(text, shortHex);
  FUZZ_CHECK(ExpandEscapes(typed) == text, typed);
  for (const QString &cut : {QStringLiteral("\\"), QStringLiteral("\\x")})
    FUZZ_CHECK(ExpandEscapes(typed + cut) == text + cut, typed + cut);
  return 0;
}
