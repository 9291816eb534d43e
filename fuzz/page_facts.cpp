// What the network tools read from pages and from the user, on small inputs: the page title and
// meta description equal what a reference pattern of the same tag grammar finds (attribute values
// quoted or not, a ">" inside quotes, whole tag names, ASCII case only), one line with the basic
// entities decoded as plain replacements in order decode them; a fetched body of any bytes and any
// declared character set decodes to text without broken surrogate pairs, and never to no text;
// host input read once reads the same again, wrapped in a scheme, user and port or not, and an
// IPv4 address is only ever the strict dotted quad; a page or browser address accepted once is
// accepted again as it is.
#include "FuzzCheck.h"
#include "FuzzText.h"
#include "tools/TextRules.h"
#include "tools/net/HostInput.h"
#include "tools/net/HtmlFacts.h"
#include "tools/net/PageText.h"
#include "tools/net/WebAddress.h"

#include <QRegularExpression>

#include <fuzzer/FuzzedDataProvider.h>

namespace {

// A word matched in ASCII case only: PCRE's own caseless mode would let a long s stand for "s".
QString AsciiCaseless(QStringView word) {
  QString pattern;
  for (QChar c : word) {
    const QChar lower = c.toLower(), upper = c.toUpper();
    pattern += lower != upper ? u'[' + QString(lower) + QString(upper) + u']' : QRegularExpression::escape(QString(c));
  }
  return pattern;
}

// The blanks of HTML, without the vertical tab PCRE's \s holds.
const QString KBlank = QStringLiteral("[\\t\\n\\f\\r ]");
const QString KNotBlank = QStringLiteral("\\t\\n\\f\\r ");

// One attribute: a name (it may begin with "="), then optionally "=" and a value, quoted or not.
// An open quote runs to the end of the text. group: "(" to capture the name and each kind of
// value, "(?:" not to.
QString AttributePattern(const QString &group) {
  return QStringLiteral(
             "(?>%3[^%1/>][^%1/>=]*+)(?:%2*+=%2*+(?:\"%3[^\"]*+)(?:\"|\\z)|'%3[^']*+)(?:'|\\z)|%3[^%1>]*+)))?)")
      .arg(KNotBlank, KBlank, group);
}

// The start tag called name, its attributes in group 1, and in group 2 the ">" that closes it
// (empty when the text ends inside the tag).
QRegularExpression TagPattern(QStringView name) {
  return QRegularExpression(QStringLiteral("<%1(?=[%2/>]|\\z)((?:[%2/]++|%3)*+)(>|\\z)")
                                .arg(AsciiCaseless(name), KNotBlank, AttributePattern(QStringLiteral("(?:"))));
}

std::optional<QString> AttributeOf(QStringView attributes, QStringView name) {
  static const QRegularExpression one(
      QStringLiteral("\\G(?:[%1/]++|%2)").arg(KNotBlank, AttributePattern(QStringLiteral("("))));
  for (QRegularExpressionMatchIterator it = one.globalMatch(attributes.toString()); it.hasNext();) {
    const QRegularExpressionMatch match = it.next();
    if (match.capturedLength(1) == 0 || match.captured(1).compare(name, Qt::CaseSensitive) != 0) {
      QString lowered = match.captured(1);
      for (QChar &c : lowered)
        if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + 32);
      if (lowered != name) continue;
    }
    for (int group = 2; group <= 4; ++group)
      if (match.capturedStart(group) >= 0) return match.captured(group);
    return QString();
  }
  return std::nullopt;
}

// Plain replacements in order, ASCII letters in either case.
QString ReferenceEntities(QString text) {
  static const std::pair<QStringView, QStringView> entities[] = {
      {u"&lt;", u"<"}, {u"&gt;", u">"}, {u"&quot;", u"\""}, {u"&#39;", u"'"},
      {u"&#x27;", u"'"}, {u"&nbsp;", u" "}, {u"&amp;", u"&"}};
  for (const auto &[name, character] : entities)
    text.replace(QRegularExpression(AsciiCaseless(name)), character.toString());
  return text;
}

QString ReferenceOneLine(QString text) {
  static const QRegularExpression blanks(QStringLiteral("[\\t\\n\\x0B\\f\\r ]+"));
  return ReferenceEntities(Trimmed(text.replace(blanks, QStringLiteral(" "))).toString());
}

QString ReferenceTitle(const QString &page) {
  const QRegularExpressionMatch tag = TagPattern(u"title").match(page);
  if (!tag.hasMatch() || tag.capturedLength(2) == 0) return QString();
  static const QRegularExpression close(AsciiCaseless(u"</title>"));
  const qsizetype end = page.indexOf(close, tag.capturedEnd(0));
  if (end < 0) return QString();
  return ReferenceOneLine(page.sliced(tag.capturedEnd(0), end - tag.capturedEnd(0)));
}

QString ReferenceDescription(const QString &page) {
  static const QRegularExpression meta = TagPattern(u"meta");
  for (QRegularExpressionMatchIterator it = meta.globalMatch(page); it.hasNext();) {
    const QRegularExpressionMatch tag = it.next();
    if (tag.capturedLength(2) == 0) return QString();
    const std::optional<QString> name = AttributeOf(tag.captured(1), u"name");
    if (!name || name->compare(u"description", Qt::CaseSensitive) != 0) {
      QString lowered = name.value_or(QString());
      for (QChar &c : lowered)
        if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + 32);
      if (lowered != u"description") continue;
    }
    const std::optional<QString> content = AttributeOf(tag.captured(1), u"content");
    return content ? ReferenceOneLine(*content) : QString();
  }
  return QString();
}

QString FuzzPage(FuzzedDataProvider &input) {
  static const QStringView pieces[] = {
      u"<title>", u"<TiTlE", u"</title>", u"</TITLE >", u"<titles>", u"<meta", u"<META ", u"name", u"NAME",
      u"content", u"data-content", u"data-name", u"description", u"Description", u"=", u" = ", u"\"", u"'",
      u">", u" ", u"\t", u"\n", u"\x0b", u"/", u"a > b", u"&amp;", u"&LT;", u"&#39;", u"&#x27;", u"&nbsp;",
      u"&quot;", u"&", u"x", u"\u017f", u"\u212a", u"<", u"\U00010428"};
  QString page;
  while (input.remaining_bytes() > 0 && page.size() < 200)
    page += pieces[input.ConsumeIntegralInRange<size_t>(0, std::size(pieces) - 1)];
  return page;
}

void CheckPageFacts(FuzzedDataProvider &input) {
  const QString page = FuzzPage(input);
  const QString title = ExtractHtmlTitle(page);
  const QString expectedTitle = ReferenceTitle(page);
  FUZZ_CHECK(title == expectedTitle, Shown(page) + u" => "_qs + Shown(title) + u" / "_qs + Shown(expectedTitle));
  const QString description = ExtractMetaDescription(page);
  const QString expectedDescription = ReferenceDescription(page);
  FUZZ_CHECK(description == expectedDescription,
             Shown(page) + u" => "_qs + Shown(description) + u" / "_qs + Shown(expectedDescription));
  FUZZ_CHECK(!title.contains(u'\n') && !description.contains(u'\n'), Shown(page));
  FUZZ_CHECK(DecodeBasicEntities(page) == ReferenceEntities(page), Shown(page));
}

void CheckPageText(FuzzedDataProvider &input) {
  static const char *contentTypes[] = {"", "text/html", "text/html; charset=utf-8", "text/html;charset=\"UTF-16LE\"",
                                       "text/html; charset=utf-16be", "text/html; charset=windows-1252",
                                       "text/html; charset=shift_jis", "text/html; charset=bogus",
                                       "text/html; charset=utf-32", "text/html; charset=iso-2022-jp"};
  const std::string contentType = contentTypes[input.ConsumeIntegralInRange<size_t>(0, std::size(contentTypes) - 1)];
  std::string body;
  if (input.ConsumeBool()) {
    static const char *heads[] = {"<meta charset=\"utf-16\">", "<meta charset=shift_jis>", "<META charset='koi8-r'>",
                                  "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=euc-kr\">",
                                  "\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF", "<meta charset=\"bogus\">",
                                  "<meta charset=\"utf-32be\">"};
    body = heads[input.ConsumeIntegralInRange<size_t>(0, std::size(heads) - 1)];
  }
  body += input.ConsumeRemainingBytesAsString();
  const QString text = DecodePageBody(QByteArrayView(body.data(), qsizetype(body.size())),
                                      QByteArrayView(contentType.data(), qsizetype(contentType.size())));
  const QString shownInput = QString::fromLatin1(contentType) + u' ' + Shown(QString::fromLatin1(body));
  FUZZ_CHECK(IsValidUtf16(text), shownInput + u" => "_qs + Shown(text));
  const bool onlyMark = body == "\xEF\xBB\xBF" || body == "\xFF\xFE" || body == "\xFE\xFF";
  FUZZ_CHECK(body.empty() || onlyMark || !text.isEmpty(), shownInput);
}

// An IPv4 address is four decimal numbers 0 to 255 without leading zeros, and nothing else.
bool IsStrictDottedQuad(QStringView text) {
  static const QRegularExpression quad(
      QStringLiteral("\\A(?:%1\\.){3}%1\\z").arg(QStringLiteral("(?:25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])")));
  return quad.match(text.toString()).hasMatch();
}

void CheckHostInput(FuzzedDataProvider &input) {
  static const QStringView pieces[] = {u"1", u"0", u"255", u"256", u"010", u".", u":", u"::", u"[", u"]", u"@",
                                       u"http://", u"HTTPS://", u"ftp://", u"/", u"?", u"#", u" ", u"example",
                                       u"-", u"_", u"com", u"b\u00fccher", u"2001", u"db8", u"ffff", u"%eth0",
                                       u"user:pw", u"\u3002", u"x", u"\t"};
  QString text;
  while (input.remaining_bytes() > 0 && text.size() < 60)
    text += pieces[input.ConsumeIntegralInRange<size_t>(0, std::size(pieces) - 1)];

  const std::optional<QString> address = ParseIpAddress(text);
  if (address) {
    FUZZ_CHECK(ParseIpAddress(*address) == address, Shown(text));
    if (!address->contains(u':')) FUZZ_CHECK(*address == text && IsStrictDottedQuad(text), Shown(text));
  } else {
    FUZZ_CHECK(!IsStrictDottedQuad(text), Shown(text));
  }

  const TWebsiteHost host = NormalizeWebsiteHost(text);
  if (host.Kind == TWebsiteKind::Address) FUZZ_CHECK(ParseIpAddress(host.Text) == host.Text, Shown(text));
  if (host.Kind == TWebsiteKind::HostName) {
    for (QChar c : host.Text)
      FUZZ_CHECK((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
                     c == u'-' || c == u'_' || c == u'.',
                 Shown(text));
    FUZZ_CHECK(!IsStrictDottedQuad(host.Text), Shown(text));
  }
  if (host.Kind == TWebsiteKind::Address || host.Kind == TWebsiteKind::HostName) {
    const QString bracketed = host.Text.contains(u':') ? u'[' + host.Text + u']' : host.Text;
    for (const QString &wrapped :
         {host.Text, u"https://user:pw@"_qs + bracketed + u":8080/a?b#c"_qs, bracketed + u":80"_qs}) {
      const TWebsiteHost again = NormalizeWebsiteHost(wrapped);
      FUZZ_CHECK(again.Kind == host.Kind && again.Text == host.Text, Shown(text) + u" as "_qs + Shown(wrapped));
    }
  }

  if (const std::optional<QString> page = PageAddressFromInput(text)) {
    FUZZ_CHECK(HasWebScheme(*page), Shown(text));
    FUZZ_CHECK(PageAddressFromInput(*page) == page, Shown(text));
  }
  if (const std::optional<QUrl> url = BrowserUrl(text)) {
    FUZZ_CHECK(url->scheme() == u"http" || url->scheme() == u"https", Shown(text));
    FUZZ_CHECK(!url->host().isEmpty(), Shown(text));
    const std::optional<QUrl> again = BrowserUrl(url->toString(QUrl::FullyEncoded));
    FUZZ_CHECK(again && again->host() == url->host(), Shown(text) + u" as "_qs + url->toString(QUrl::FullyEncoded));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  FuzzedDataProvider input(data, size);
  switch (input.ConsumeIntegralInRange(0, 2)) {
    case 0: CheckPageFacts(input); break;
    case 1: CheckPageText(input); break;
    default: CheckHostInput(input); break;
  }
  return 0;
}
