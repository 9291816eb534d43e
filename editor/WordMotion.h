#pragma once
// Where Ctrl+Left and Ctrl+Right land on a line: the line falls into runs of word characters, of
// blanks and of other characters, and a step crosses one run, plus the blanks next to it.
#include <QChar>
#include <QStringView>

// Letters, decimal digits and "_", as a double click selects them.
inline bool IsWordChar(QChar c) { return c.isLetter() || c.isDigit() || c == u'_'; }

// From the 1-based char, the start of the run before it, blanks before that run skipped first.
// A char past the line's end counts from the end. Answers 1 at the line's start.
int WordStartBefore(QStringView line, int ch);
// From the 1-based char, past the run at it and the blanks after that run: the start of the next
// word. Answers line length + 1 at the line's end.
int NextWordStart(QStringView line, int ch);
