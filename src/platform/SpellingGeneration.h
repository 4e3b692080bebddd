#pragma once
// A count raised whenever the spelling checker may answer the same text differently: a
// dictionary opened or closed, a word learnt, ignored or forgotten, checking switched on or
// off. Background passes compare it to skip paragraphs whose marks still hold.
namespace SpellingGeneration {
int current();
void raise();
} // namespace SpellingGeneration
