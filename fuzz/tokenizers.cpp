// Every highlighter of the program (the generic tokenizer for each language, the tag tokenizer
// with its script, style and PHP islands, Markdown) keeps the editor's contract on any line and
// any state the lines above can leave: its tokens cover the line exactly, in order, with positive
// lengths; the state it leaves lets the next line be tokenized the same way; and the same line
// from the same state gives the same tokens and state, so cached line states stay true.
#include "FuzzCheck.h"
#include "highlight/HighlighterSet.h"

#include <fuzzer/FuzzedDataProvider.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Pieces that open, close and break constructs of many languages, and units of every kind.
const QStringList &Pieces() {
  static const QStringList pieces = {
      u"/*"_s, u"*/"_s, u"//"_s, u"\""_s, u"'"_s, u"`"_s, u"\"\"\""_s, u"'''"_s, u"#"_s, u";"_s,
      u"%"_s, u"-"_s, u"="_s, u"[["_s, u"]]"_s, u"--[["_s, u"{"_s, u"}"_s, u"("_s, u")"_s, u"(*"_s,
      u"*)"_s, u"<"_s, u">"_s, u"?"_s, u"!"_s, u"$"_s, u"@"_s, u"\\"_s, u":"_s, u"\t"_s, u" "_s,
      u"a"_s, u"x1"_s, u"0x1F"_s, u"3.5e-2"_s, u"int"_s, u"end"_s, u"=begin"_s, u"=end"_s,
      u"<script>"_s, u"</script>"_s, u"<style>"_s, u"</style>"_s, u"<?php"_s, u"?>"_s, u"<!--"_s,
      u"-->"_s, u"<![CDATA["_s, u"]]>"_s, u"<b a=\"v\">"_s, u"```"_s, u"~~~"_s, u"*"_s, u"_"_s,
      u"[l](h)"_s, u"    "_s, u"q'["_s, u"]'"_s, u"<#"_s, u"#>"_s, u"@\""_s, u"r#\""_s, u"\"#"_s,
      u"{-"_s, u"-}"_s, u"%{"_s, u"%}"_s, u"\u00E9"_s, QString(QChar(0xD800)), QString(QChar(0xDC00)),
      u"\U0001F600"_s};
  return pieces;
}

QString LineFrom(FuzzedDataProvider &input) {
  QString line;
  const int count = input.ConsumeIntegralInRange(0, 12);
  for (int k = 0; k < count; ++k) {
    if (input.ConsumeIntegralInRange(0, 15) == 0) line.append(QChar(input.ConsumeIntegral<char16_t>()));
    else line.append(Pieces()[input.ConsumeIntegralInRange<qsizetype>(0, Pieces().size() - 1)]);
  }
  return line;
}

QString Describe(const TMECustomHighlighter &highlighter, const QString &line, TLineState state) {
  return QStringLiteral("%1 state %2 line \"%3\"").arg(highlighter.LanguageName()).arg(state).arg(line);
}

void CheckCoverage(const TMETokenList &tokens, qsizetype length, const QString &what) {
  qsizetype next = 1;
  for (const TMEToken &token : tokens) {
    FUZZ_CHECK(token.StartCol == next, what);
    FUZZ_CHECK(token.Len >= 1, what);
    FUZZ_CHECK(token.Kind < tkError, what);
    next += token.Len;
  }
  FUZZ_CHECK(next == length + 1, what);
}

bool SameTokens(const TMETokenList &a, const TMETokenList &b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const TMEToken &x, const TMEToken &y) {
    return x.StartCol == y.StartCol && x.Len == y.Len && x.Kind == y.Kind && x.Attr == y.Attr;
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const THighlighterSet set;
  FuzzedDataProvider input(data, size);
  const auto &highlighters = set.Highlighters();
  TMECustomHighlighter &highlighter =
      *highlighters[input.ConsumeIntegralInRange<size_t>(0, highlighters.size() - 1)];

  // The lines above bring the state; each is checked on the way.
  TMETokenList tokens, again;
  TLineState state = 0;
  const int lines = input.ConsumeIntegralInRange(1, 5);
  for (int k = 0; k < lines; ++k) {
    const QString line = LineFrom(input);
    const QString what = Describe(highlighter, line, state);
    TLineState out = 0, outAgain = 0;
    highlighter.TokenizeLine(line, state, tokens, out);
    CheckCoverage(tokens, line.size(), what);
    highlighter.TokenizeLine(line, state, again, outAgain);
    FUZZ_CHECK(SameTokens(tokens, again) && out == outAgain, what);
    state = out;
  }
  // An empty line gives no token and hands the state on.
  TLineState out = 0;
  highlighter.TokenizeLine(QStringView(), state, tokens, out);
  FUZZ_CHECK(tokens.empty() && out == state, Describe(highlighter, QString(), state));
  return 0;
}
