// Facts read from fetched pages: the title, the meta description, the seven entities, and the
// page's text in the character set it declares, read in one pass however hostile the page.
#include "ToolsTestUtil.h"
#include "tools/net/HtmlFacts.h"
#include "tools/net/PageText.h"

#include <QRandomGenerator>
#include <QRegularExpression>

namespace {

// Short texts over a small alphabet, so tags, ends and entities meet often.
QString RandomText(QRandomGenerator &random, const QStringList &pieces, int maxPieces) {
  QString text;
  // bounded(maxPieces + 1) gives 0 to maxPieces pieces, so empty texts are included.
  const int count = random.bounded(maxPieces + 1);
  for (int i = 0; i < count; ++i) text += pieces[random.bounded(int(pieces.size()))];
  return text;
}

}  // namespace

class TestPageFacts : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void title_data();
  void title();
  void metaDescription_data();
  void metaDescription();
  void entities_data();
  void entities();
  void titleAgreesWithAPattern();
  void entitiesAgreeWithReplacementsInTurn();
  void hostilePagesReadInOnePass_data();
  void hostilePagesReadInOnePass();
  void pageText_data();
  void pageText();
};

void TestPageFacts::title_data() {
  QTest::addColumn<QString>("page");
  QTest::addColumn<QString>("title");
  QTest::newRow("plain") << "<html><head><title>Hello</title></head>" << "Hello";
  QTest::newRow("across_lines_with_indentation_is_one_line")
      << "<title>\n    Quarterly\r\n\t  report  \n</title>" << "Quarterly report";
  QTest::newRow("entities_decoded") << "<TITLE>A &amp; B&#39;s</TITLE>" << "A & B's";
  // The '>' inside the quoted attribute does not end the tag, and the tag name matches in any
  // letter case.
  QTest::newRow("tag_in_any_case_with_attributes") << "<TiTlE lang=\"en\" data-x='>'>Tab</tItLe>" << "Tab";
  QTest::newRow("first_title_only") << "<title>One</title><title>Two</title>" << "One";
  // An unclosed title gives nothing; the rest of the page is not taken instead.
  QTest::newRow("no_end_tag_is_nothing") << "<title>Open ended" << "";
  QTest::newRow("no_title") << "<html><body>x</body></html>" << "";
  // "<titlebar" does not count, because the name must end at its fifth letter.
  QTest::newRow("longer_tag_name_is_not_a_title") << "<titlebar>Bar</titlebar><title>Real</title>" << "Real";
  // A title of blanks only collapses and trims down to empty.
  QTest::newRow("empty_title") << "<title>  </title>" << "";
}

void TestPageFacts::title() {
  QFETCH(QString, page);
  QFETCH(QString, title);
  QCOMPARE(ExtractHtmlTitle(page), title);
}

void TestPageFacts::metaDescription_data() {
  QTest::addColumn<QString>("page");
  QTest::addColumn<QString>("description");
  QTest::newRow("double_quotes") << "<meta name=\"description\" content=\"About us\">" << "About us";
  QTest::newRow("single_quotes_and_case") << "<META NAME='Description' CONTENT='Shop &amp; more'>" << "Shop & more";
  // Attribute order does not matter, and "/>" ends the tag.
  QTest::newRow("content_before_name") << "<meta content=\"First\" name=\"description\"/>" << "First";
  QTest::newRow("unquoted_content") << "<meta name=description content=Bare>" << "Bare";
  QTest::newRow("empty_content_is_nothing") << "<meta name=\"description\" content=\"\">" << "";
  QTest::newRow("greater_than_inside_quotes") << "<meta name=\"description\" content=\"a > b\">" << "a > b";
  // An attribute whose name merely ends in "content" or "name" is a different attribute.
  QTest::newRow("data_content_is_another_attribute")
      << "<meta name=\"description\" data-content=\"wrong\" content=\"right\">" << "right";
  QTest::newRow("data_name_is_another_attribute")
      << "<meta data-name=\"description\" content=\"wrong\"><meta name=\"description\" content=\"right\">" << "right";
  // Tags without the description name are passed over, and tabs and newlines separate attributes
  // just as spaces do.
  QTest::newRow("other_meta_tags_skipped")
      << "<meta charset=utf-8><meta name=\"keywords\" content=\"k\">\n<meta\tname=\"description\"\ncontent=\"d\">" << "d";
  QTest::newRow("lines_made_one") << "<meta name=description content=\"two\n   lines\">" << "two lines";
  QTest::newRow("name_prefix_is_not_description") << "<meta name=descriptionX content=x>" << "";
  // The first description tag decides. With no content it gives empty, and the later tag is not
  // consulted.
  QTest::newRow("description_tag_without_content") << "<meta name=description><meta name=description content=x>" << "";
  // A quote that is never closed gives nothing rather than the rest of the page.
  QTest::newRow("unterminated_quote_is_nothing") << "<meta name=\"description\" content=\"runs on" << "";
  QTest::newRow("metadata_tag_is_not_meta") << "<metadata name=description content=x>" << "";
}

void TestPageFacts::metaDescription() {
  QFETCH(QString, page);
  QFETCH(QString, description);
  QCOMPARE(ExtractMetaDescription(page), description);
}

void TestPageFacts::entities_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("decoded");
  // &nbsp; becomes a plain space, and both forms of the apostrophe are decoded.
  QTest::newRow("all_seven") << "&lt;&gt;&quot;&#39;&#x27;&nbsp;&amp;" << "<>\"'' &";
  QTest::newRow("any_letter_case") << "&LT;&Amp;&NBSP;&#X27;" << "<& '";
  // The ampersand that comes out of &amp; is not read again, so "&amp;lt;" stays as "&lt;".
  QTest::newRow("amp_last_so_once_only") << "&amp;lt;" << "&lt;";
  // Only the seven names are decoded. Other named or numeric references, and a bare '&', are left
  // as written.
  QTest::newRow("other_references_stay") << "&copy; &#65; &#x41; &" << "&copy; &#65; &#x41; &";
  QTest::newRow("cut_reference_at_end") << "a &am" << "a &am";
}

void TestPageFacts::entities() {
  QFETCH(QString, text);
  QFETCH(QString, decoded);
  QCOMPARE(DecodeBasicEntities(text), decoded);
}

// Without quotes in the page, the one-pass reader finds what a pattern that wants a whole tag name
// finds, blank runs made one space and the ends trimmed.
void TestPageFacts::titleAgreesWithAPattern() {
  // The lookahead requires the tag name to end at a blank, '/' or '>', so "<titlex" never opens a
  // title. The lazy group stops at the first closing tag, and DotMatchesEverything lets a title
  // span lines. No piece contains a quote, because this pattern knows nothing of quoted '>'.
  const QRegularExpression pattern("<title(?=[\\t\\n\\f\\r />])[^>]*>(.*?)</title>",
                                   QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
  const QStringList pieces{"<title", "<TITLE", "</title>", "</Title>", ">", "<", "/", " ", "\n", "\t", "a", "x", "&amp;", "<titlex"};
  // The fixed seed repeats the same 50000 pages on every run, so a failure can be reproduced.
  QRandomGenerator random(17);
  for (int round = 0; round < 50000; ++round) {
    const QString page = RandomText(random, pieces, 10);
    const QRegularExpressionMatch match = pattern.match(page);
    // Blank runs are collapsed and the ends trimmed before entities are decoded, following the
    // same order as ExtractHtmlTitle.
    const QString expected = match.hasMatch()
                                 ? DecodeBasicEntities(match.captured(1).replace(QRegularExpression("[\\t\\n\\f\\r ]+"), " ").trimmed())
                                 : QString();
    QCOMPARE(ExtractHtmlTitle(page), expected);
  }
}

// One pass gives what the seven replacements give made one after another in their order.
void TestPageFacts::entitiesAgreeWithReplacementsInTurn() {
  // The pieces split entities into parts, so random joins build whole, partial and upper-case
  // references.
  const QStringList pieces{"&", "amp;", "lt;", "gt;", "quot;", "#39;", "#x27;", "nbsp;", "LT;", "a", ";", "#"};
  const QList<std::pair<QString, QString>> inTurn{{"&lt;", "<"},     {"&gt;", ">"},     {"&quot;", "\""}, {"&#39;", "'"},
                                                  {"&#x27;", "'"},   {"&nbsp;", " "},   {"&amp;", "&"}};
  QRandomGenerator random(29);
  for (int round = 0; round < 50000; ++round) {
    const QString text = RandomText(random, pieces, 8);
    QString expected = text;
    // Case-insensitive replacements are made in the listed order, with &amp; last; this is what
    // makes "&amp;lt;" come out as "&lt;".
    for (const auto &[entity, replacement] : inTurn) expected.replace(entity, replacement, Qt::CaseInsensitive);
    QCOMPARE(DecodeBasicEntities(text), expected);
  }
}

void TestPageFacts::hostilePagesReadInOnePass_data() {
  QTest::addColumn<QString>("page");
  QTest::addColumn<bool>("meta");
  // The size of 5242880 is used for every row. For example, size / 7 makes 748982 copies of
  // "<title>", none of them closed.
  const int size = 5 * 1024 * 1024;
  QTest::newRow("title_tags_without_end") << QString("<title>").repeated(size / 7) << false;
  QTest::newRow("meta_description_without_end")
      << QString("<meta name=description ").repeated(size / 23) << true;
  QTest::newRow("meta_tags_without_description") << QString("<meta name=x content=y>").repeated(size / 23) << true;
  // Every row expects empty, because none of the pages holds a complete title or description.
  QTest::newRow("lone_angle_brackets") << QString("<").repeated(size) << true;
}

// A backtracking pattern takes minutes on these; read once they finish at once (no timing here: a
// quadratic reader would outlast the test's time-out).
void TestPageFacts::hostilePagesReadInOnePass() {
  QFETCH(QString, page);
  QFETCH(bool, meta);
  QCOMPARE(meta ? ExtractMetaDescription(page) : ExtractHtmlTitle(page), QString());
}

void TestPageFacts::pageText_data() {
  QTest::addColumn<QByteArray>("body");
  QTest::addColumn<QByteArray>("contentType");
  QTest::addColumn<QString>("text");
  const QString cafe = QString::fromUtf16(u"Caf\u00E9");
  QTest::newRow("no_declaration_is_utf8") << QByteArray("Caf\xC3\xA9") << QByteArray("text/html") << cafe;
  QTest::newRow("header_charset") << QByteArray("Caf\xE9") << QByteArray("text/html; charset=ISO-8859-1") << cafe;
  QTest::newRow("header_charset_quoted") << QByteArray("Caf\xE9") << QByteArray("text/html;charset=\"windows-1252\"")
                                         << cafe;
  QTest::newRow("latin1_label_is_windows_1252")
      << QByteArray("\x80 Caf\xE9") << QByteArray("text/html; charset=latin1") << QString::fromUtf16(u"\u20AC Caf\u00E9");
  // With no charset in the header, the meta tag decides: the byte E9 is read as Latin-1, and the
  // expected text is the body taken as Latin-1.
  QTest::newRow("meta_charset_only") << QByteArray("<meta charset=\"iso-8859-1\"><p>Caf\xE9") << QByteArray("text/html")
                                     << QString::fromLatin1("<meta charset=\"iso-8859-1\"><p>Caf\xE9");
  // An empty content type works the same as a header without a charset.
  QTest::newRow("meta_charset_utf8_not_misread")
      << QByteArray("<meta charset=utf-8>Caf\xC3\xA9") << QByteArray() << QString("<meta charset=utf-8>") + cafe;
  QTest::newRow("http_equiv_meta")
      << QByteArray("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">\xE9")
      << QByteArray() << QString::fromLatin1("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">\xE9");
  QTest::newRow("header_wins_over_meta")
      << QByteArray("<meta charset=iso-8859-1>Caf\xC3\xA9") << QByteArray("text/html; charset=utf-8")
      << QString("<meta charset=iso-8859-1>") + cafe;
  QTest::newRow("bom_wins_over_header") << QByteArray("\xEF\xBB\xBF" "Caf\xC3\xA9") << QByteArray("text/html; charset=latin1")
                                        << cafe;
  // The length is given explicitly because the data contains NUL bytes, and the BOM alone selects
  // UTF-16.
  QTest::newRow("utf16le_bom") << QByteArray("\xFF\xFE" "C\0a\0f\0\xE9\0", 10) << QByteArray() << cafe;
  QTest::newRow("utf16be_bom") << QByteArray("\xFE\xFF\0C\0a\0f\0\xE9", 10) << QByteArray() << cafe;
  // The meta tag starts after byte 1024, so it is not seen. The body is then read as UTF-8, and C3
  // A9 gives one character.
  QTest::newRow("meta_past_1024_bytes_ignored")
      << QByteArray(1030, ' ') + "<meta charset=latin1>\xC3\xA9" << QByteArray()
      << QString(1030, u' ') + "<meta charset=latin1>" + QChar(0xE9);
  QTest::newRow("unknown_label_decodes_as_utf8")
      << QByteArray("Caf\xC3\xA9") << QByteArray("text/html; charset=x-no-such-set") << cafe;
  // Each byte that is invalid UTF-8 becomes U+FFFD, and the bytes around it are kept.
  QTest::newRow("bad_utf8_is_replaced_not_lost") << QByteArray("a\xFF" "b") << QByteArray() << QString::fromUtf16(u"a\uFFFDb");
  // A meta tag that names UTF-16 is read as UTF-8.
  QTest::newRow("meta_claiming_utf16_read_as_utf8")
      << QByteArray("<meta charset=utf-16>\xC3\xA9") << QByteArray() << QString("<meta charset=utf-16>") + QChar(0xE9);
  // A charset named only in the header is looked up by that name.
  QTest::newRow("other_charset_by_name")
      << QByteArray("\xCF\xF0\xE8\xE2\xE5\xF2") << QByteArray("text/plain; charset=windows-1251")
      << QString::fromUtf16(u"\u041F\u0440\u0438\u0432\u0435\u0442");
  // Faults the fuzzing target found: broken surrogate pairs, and bytes a decoder held back for good.
  QTest::newRow("utf16_lone_surrogate_replaced")
      << QByteArray("\x00\xD8" "A\0", 4) << QByteArray("text/html; charset=utf-16le") << QString::fromUtf16(u"\uFFFDA");
  // One odd byte left over for UTF-16 becomes one replacement character.
  QTest::newRow("utf16_odd_last_byte_replaced")
      << QByteArray("a") << QByteArray("text/html;charset=\"UTF-16LE\"") << QString::fromUtf16(u"\uFFFD");
  // The utf-32 label is not honoured. The bytes are read as UTF-8, where each FF is replaced and
  // 7F is kept.
  QTest::newRow("utf32_label_unknown_to_pages")
      << QByteArray("\xFF\xFF\xFF\x7F") << QByteArray("text/html; charset=utf-32") << QString::fromUtf16(u"\uFFFD\uFFFD\uFFFD\x7F");
  // A sequence cut short at the end of the body is replaced rather than dropped.
  QTest::newRow("utf8_cut_at_end_replaced") << QByteArray("\xE1") << QByteArray() << QString::fromUtf16(u"\uFFFD");
  QTest::newRow("multibyte_set_cut_at_end_replaced")
      << QByteArray("a\x81") << QByteArray("text/html; charset=gb18030") << QString::fromUtf16(u"a\uFFFD");
}

void TestPageFacts::pageText() {
  QFETCH(QByteArray, body);
  QFETCH(QByteArray, contentType);
  QFETCH(QString, text);
  QCOMPARE(Visible(DecodePageBody(body, contentType)), Visible(text));
}

QTEST_GUILESS_MAIN(TestPageFacts)
#include "test_page_facts.moc"
