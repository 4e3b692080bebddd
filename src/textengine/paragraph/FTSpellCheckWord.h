#pragma once
// One misspelled word of a paragraph's text: the 1-based positions of its first and last
// character, which are paragraph positions (the checked text has one character per
// paragraph character).
class FTSpellCheckWord {
public:
    FTSpellCheckWord(int start, int end) : wordEnd(end), wordStart(start) {}

    int wordEnd;
    int wordStart;
};
