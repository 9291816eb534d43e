#pragma once
// How the settings dialogs read their number boxes back and map their choices: a text that is not
// a number gives the field's fall-back, and every number is limited to the field's range.
#include <QString>
#include <QStringView>

#include <vector>

// "Indent size:": 1...16, else 4.
int ReadIndentSize(QStringView text);
// "Disable syntax highlighting for files larger than (MB):": 1...500, else 25.
int ReadHighlightLimit(QStringView text);
// "Font size:": 6...72, else 10.
int ReadFontSize(QStringView text);

// The "Format (line ending)" item of a line break: "\n" 1, "\r" 2, anything else 0 (EolString
// maps back).
int EolIndexOf(QStringView eol);
// The "Select the encoding" item of an encoding kind: a kind outside 0...4 shows UTF-8.
int EncodingIndexOf(int kind);

// The "Default language:" list in display order, each item with its language tag.
struct TLanguageChoice {
  QString Caption;
  int Tag;
};
const std::vector<TLanguageChoice> &DefaultLanguageChoices();
// The list item carrying tag; 0 ("None (Normal Text)") for a tag no item carries.
int LanguageIndexOfTag(int tag);
