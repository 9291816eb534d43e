/*
 * Keeps one process-wide TDecodeLimits, read by reference and replaced whole.
 */
#include "DecodeLimits.h"

namespace {
TDecodeLimits GLimits;
}  // namespace

const TDecodeLimits &DecodeLimits() { return GLimits; }

void ShrinkDecodeLimits(const TDecodeLimits &limits) { GLimits = limits; }
