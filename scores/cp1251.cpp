// Windows-1251, the character set of the score files: one byte a character, Latin and Cyrillic.
// Names are UTF-8 everywhere else.
#include "scores/scores.h"

#include "platform/platform.h"

#include <cerrno>
#include <cwchar>
#include <iconv.h>
#include <locale.h>

// The characters of the bytes 0x80 to 0xBF; 0xC0 to 0xFF are U+0410 to U+044F in order. The byte
// 0x98 is no character of the set: it reads as U+0098, so that a name read from a file is written
// back as it was.
static const uint16_t UpperBytes[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409,
    0x2039, 0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0,
    0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB,
    0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6,
    0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};
const uint32_t CyrillicA = 0x0410;
const int CyrillicLetters = 64;
const int CyrillicFirstByte = 0xC0;
const int UpperFirstByte = 0x80;

static uint32_t CharacterOfByte(uint8_t byte) {
    if (byte < UpperFirstByte)
        return byte;
    if (byte >= CyrillicFirstByte)
        return CyrillicA + (byte - CyrillicFirstByte);
    return UpperBytes[byte - UpperFirstByte];
}

// The byte of a character, or -1 when the set has none.
static int ByteOfCharacter(uint32_t c) {
    if (c < UpperFirstByte)
        return static_cast<int>(c);
    if (c >= CyrillicA && c < CyrillicA + CyrillicLetters)
        return CyrillicFirstByte + static_cast<int>(c - CyrillicA);
    for (int i = 0; i < CyrillicFirstByte - UpperFirstByte; i++) {
        if (UpperBytes[i] == c)
            return UpperFirstByte + i;
    }
    return -1;
}

static void AppendUtf8(std::string& text, uint32_t c) {
    if (c < 0x80) {
        text += static_cast<char>(c);
        return;
    }
    if (c < 0x800) {
        text += static_cast<char>(0xC0 | c >> 6);
    } else {
        text += static_cast<char>(0xE0 | c >> 12);
        text += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    }
    text += static_cast<char>(0x80 | (c & 0x3F)); // the set's characters all lie below U+10000
}

std::string Cp1251ToUtf8(const std::string& bytes) {
    std::string text;
    for (char byte : bytes)
        AppendUtf8(text, CharacterOfByte(static_cast<uint8_t>(byte)));
    return text;
}

// glibc transliterates by the tables of the current LC_CTYPE: under "C" it knows no accented
// letter, and a German locale writes u-umlaut as "ue". The conversion therefore always runs in
// the C.UTF-8 locale, which every glibc system carries, so that a name comes out the same
// whatever the player's locale (without it, in the player's own).
static locale_t TransliterationLocale() {
    static locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    return locale;
}

// Valid UTF-8 of characters the set lacks, in their closest spelling there (letters without their
// accents, sharp s as ss, nothing for a combining accent alone) or as '?'.
static std::string Transliterate(const std::string& utf8) {
    std::string out;
    if (utf8.empty())
        return out;
    iconv_t converter = iconv_open("CP1251//TRANSLIT", "UTF-8");
    if (converter == reinterpret_cast<iconv_t>(-1))
        return out;
    locale_t wanted = TransliterationLocale();
    locale_t previous = wanted != static_cast<locale_t>(0) ? uselocale(wanted) : nullptr;
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size();
    while (inLeft > 0) {
        char buffer[256];
        char* outPointer = buffer;
        size_t outLeft = sizeof buffer;
        size_t result = iconv(converter, &in, &inLeft, &outPointer, &outLeft);
        out.append(buffer, static_cast<size_t>(outPointer - buffer));
        if (result != static_cast<size_t>(-1) || errno == E2BIG)
            continue;
        if (errno != EILSEQ)
            break;
        // A character with no spelling at all.
        std::mbstate_t state{};
        size_t character = std::mbrlen(in, inLeft, &state);
        bool valid = character > 0 && character <= inLeft;
        out.push_back('?');
        in += valid ? character : 1;
        inLeft -= valid ? character : 1;
    }
    if (previous != nullptr)
        uselocale(previous);
    iconv_close(converter);
    return out;
}

std::string Utf8ToCp1251(const std::string& utf8) {
    std::string bytes, lacking;
    const int length = static_cast<int>(utf8.size());
    int at = 0;
    while (at < length) {
        int start = at;
        uint32_t c = 0;
        if (!NextCharacter(utf8.data(), length, &at, &c))
            continue;
        int byte = ByteOfCharacter(c);
        if (byte < 0) {
            lacking.append(utf8, static_cast<size_t>(start), static_cast<size_t>(at - start));
            continue;
        }
        bytes += Transliterate(lacking);
        lacking.clear();
        bytes += static_cast<char>(byte);
    }
    return bytes + Transliterate(lacking);
}
