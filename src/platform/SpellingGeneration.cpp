/*
 * Keeps one process-wide count, starting at 0 and stepped by raise.
 */
#include "platform/SpellingGeneration.h"

namespace {
int generation = 0;
} // namespace

namespace SpellingGeneration {
int current() { return generation; }
void raise() { ++generation; }
} // namespace SpellingGeneration
