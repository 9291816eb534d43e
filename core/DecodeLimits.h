#pragma once
// The sizes that bound decoding. The program keeps them as they are; the fuzzing targets shrink
// them at start, before any decoding, so that small inputs reach the code that cuts long lines and
// windows the UTF-8 test thousands of times a second.
#include <QtGlobal>

struct TDecodeLimits {
  // Lines split from a text or a file are cut into pieces of at most this many code units.
  qsizetype MaxLineLength = 65536;
  // How much of a file the UTF-8 shape test looks at.
  qsizetype Utf8TestWindow = 1048576;
};

const TDecodeLimits &DecodeLimits();
void ShrinkDecodeLimits(const TDecodeLimits &limits);
