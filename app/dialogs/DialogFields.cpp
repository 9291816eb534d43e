/*
 * Reads the settings dialogs' number boxes and maps their choices to list positions. Each number
 * is parsed, replaced by the field's fall-back if it is not a number, and clamped to the field's
 * range. The language list pairs each caption with a tag that is not its position, so lookups go
 * by tag.
 */
#include "DialogFields.h"

#include "core/Encoding.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {
// The text is trimmed and parsed as a 64-bit value, so a large number is clamped rather than
// wrapped. Text that does not parse, including a number past the 64-bit range, takes the
// fall-back. Examples for indent: " 20 " gives 16, "0" gives 1, "abc" gives 4.
int ReadBounded(QStringView text, int fallback, int min, int max) {
  bool ok = false;
  const qlonglong value = text.trimmed().toLongLong(&ok);
  return int(std::clamp<qlonglong>(ok ? value : fallback, min, max));
}
}  // namespace

int ReadIndentSize(QStringView text) { return ReadBounded(text, 4, 1, 16); }
int ReadHighlightLimit(QStringView text) { return ReadBounded(text, 25, 1, 500); }
int ReadFontSize(QStringView text) { return ReadBounded(text, 10, 6, 72); }

// "\r\n" and any other text give 0, the CR LF item.
int EolIndexOf(QStringView eol) {
  if (eol == u"\n") return 1;
  if (eol == u"\r") return 2;
  return 0;
}

// A kind outside the range ekAnsi to ekUtf16LeBom is shown as UTF-8.
int EncodingIndexOf(int kind) { return kind >= ekAnsi && kind <= ekUtf16LeBom ? kind : int(ekUtf8); }

const std::vector<TLanguageChoice> &DefaultLanguageChoices() {
  // The list is built once, on first use. Its order is alphabetical by caption, not by tag, so the
  // index and the tag differ: AutoIt has index 2 but tag 24.
  static const std::vector<TLanguageChoice> choices = {
      {u"None (Normal Text)"_s, 0}, {u"Asm"_s, 1},         {u"AutoIt"_s, 24},         {u"Bash / Shell"_s, 2},
      {u"Batch"_s, 3},              {u"C#"_s, 4},          {u"C / C++"_s, 5},         {u"CSS"_s, 6},
      {u"Dockerfile"_s, 42},        {u"ENV (dotenv)"_s, 40}, {u"Erlang"_s, 33},       {u"Fortran"_s, 7},
      {u"Go"_s, 23},                {u"HCL (Terraform)"_s, 38}, {u"HTML"_s, 8},       {u"INI"_s, 29},
      {u"Inno Setup"_s, 30},        {u"Java"_s, 9},        {u"JavaScript"_s, 10},     {u"JSON"_s, 11},
      {u"Kotlin"_s, 36},            {u"LaTeX"_s, 39},      {u"Lua"_s, 25},            {u"Makefile"_s, 26},
      {u"Markdown"_s, 12},          {u"Matlab"_s, 34},     {u"NSIS"_s, 31},           {u"Pascal"_s, 13},
      {u"Perl"_s, 14},              {u"PHP"_s, 15},        {u"PowerShell"_s, 27},     {u"Python"_s, 16},
      {u"Registry"_s, 41},          {u"Ruby"_s, 17},       {u"Rust"_s, 28},           {u"SQL"_s, 18},
      {u"Swift"_s, 35},             {u"TeX"_s, 19},        {u"TOML"_s, 37},           {u"TypeScript"_s, 32},
      {u"Visual Basic"_s, 20},      {u"XML"_s, 21},        {u"YAML"_s, 22},
  };
  return choices;
}

int LanguageIndexOfTag(int tag) {
  const std::vector<TLanguageChoice> &choices = DefaultLanguageChoices();
  // A linear search that takes the first item with the tag; an unknown tag gives item 0.
  const auto found = std::find_if(choices.begin(), choices.end(), [tag](const TLanguageChoice &c) { return c.Tag == tag; });
  return found == choices.end() ? 0 : int(found - choices.begin());
}
