#pragma once
// Texts for the benchmarks whose words do not repeat, as a real script's do not: every word is
// drawn anew from a fixed pseudo-random sequence, so a table of words shaped before holds
// almost none of them. The same seed gives the same text on every run and machine.
// Latin: words of one to four syllables, capitals after a full stop, commas. Chinese: 3,500
// distinct ideographs with fullwidth commas and full stops. Arabic: words of two to eight
// letters, Arabic commas. Hangul: words of one to five of the 11,172 syllables.
#include <QString>

#include <string>

namespace BenchTexts {

enum Kind { Latin, Chinese, Arabic, Hangul };
inline const char* const kKindNames[] = {"latin", "chinese", "arabic", "hangul"};
constexpr int kKinds = 4;

class Lcg {
public:
    explicit Lcg(unsigned seed) : state_(seed * 2654435761u + 1u) {}
    unsigned next() {
        state_ = state_ * 1103515245u + 12345u;
        return (state_ >> 8) & 0xffffff;
    }
    int below(int n) { return static_cast<int>(next() % static_cast<unsigned>(n)); }

private:
    unsigned state_;
};

// Sentences of the kind from rng until the text holds at least `characters` code points; it
// ends after a sentence's closing blank (Latin, Arabic, Hangul) or full stop (Chinese).
inline QString sentences(Kind kind, Lcg& rng, int characters) {
    static const char* const onsets[] = {"b", "c", "d", "f", "g", "h", "j", "k", "l", "m", "n", "p", "qu",
                                         "r", "s", "t", "v", "w", "z", "br", "ch", "st", "tr", "sh", "gl"};
    static const char* const vowels[] = {"a", "e", "i", "o", "u", "ai", "ea", "ou"};
    static const char* const codas[] = {"", "", "n", "r", "s", "t", "l", "nd", "ck"};
    std::u32string out;
    while (static_cast<int>(out.size()) < characters) {
        const int words = 6 + rng.below(12);
        for (int w = 0; w < words; ++w) {
            const bool last = w == words - 1;
            switch (kind) {
            case Latin: {
                std::string word;
                const int syllables = 1 + rng.below(4);
                for (int s = 0; s < syllables; ++s) {
                    word += onsets[rng.below(25)];
                    word += vowels[rng.below(8)];
                    word += codas[rng.below(9)];
                }
                if (w == 0)
                    word[0] = static_cast<char>(word[0] - 'a' + 'A');
                word += last ? ". " : (rng.below(8) == 0 ? ", " : " ");
                out += std::u32string(word.begin(), word.end());
                break;
            }
            case Chinese: {
                const int length = 1 + rng.below(3);
                for (int k = 0; k < length; ++k)
                    out += static_cast<char32_t>(0x4E00 + 5 * rng.below(3500)); // 3,500 distinct
                if (last)
                    out += U'。';
                else if (rng.below(6) == 0)
                    out += U'，';
                break;
            }
            case Arabic: {
                const int length = 2 + rng.below(7);
                for (int k = 0; k < length; ++k) {
                    const int letter = rng.below(30); // alef to ghain, feh to yeh
                    out += static_cast<char32_t>(letter < 20 ? 0x0627 + letter : 0x0641 + letter - 20);
                }
                out += last ? U". " : (rng.below(8) == 0 ? U"، " : U" ");
                break;
            }
            case Hangul: {
                const int length = 1 + rng.below(5);
                for (int k = 0; k < length; ++k)
                    out += static_cast<char32_t>(0xAC00 + rng.below(11172));
                out += last ? U". " : U" ";
                break;
            }
            }
        }
    }
    return QString::fromStdU32String(out);
}

} // namespace BenchTexts
