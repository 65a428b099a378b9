/*
 * Converts text between the single-byte code page 1250 and UTF-8. Bytes below 80h stand for the
 * same code points. The upper 128 bytes map through kHighHalf, read by index in one direction and
 * searched linearly in the other. Decoding bytes never fails. Encoding writes '?' for any code
 * point that has no byte, and a malformed UTF-8 sequence is looked up as U+FFFD.
 */
#include "platform/Cp1250.h"

#include <array>
#include <optional>

namespace platform {
namespace {

// Code points of the bytes 80h..FFh.
constexpr std::array<char16_t, 128> kHighHalf = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,  // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,  // 98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,  // A0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,  // A8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,  // B8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,  // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,  // C8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,  // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,  // D8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,  // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,  // E8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,  // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,  // F8
};


std::optional<char> byteOfCodePoint(char32_t cp)
{
    if (cp < 0x80)
        return static_cast<char>(cp);
    // The search is linear: the first index holding cp gives the byte 80h + index.
    for (size_t i = 0; i < kHighHalf.size(); ++i)
        if (kHighHalf[i] == cp)
            return static_cast<char>(0x80 + i);
    return std::nullopt;
}

// Decodes one UTF-8 sequence at text[pos]; advances pos; answers U+FFFD for a malformed one.
char32_t nextCodePoint(std::string_view text, size_t &pos)
{
    // pos must be below text.size(); the lead byte is always consumed.
    const auto lead = static_cast<unsigned char>(text[pos++]);
    if (lead < 0x80)
        return lead;
    int extra;
    char32_t cp;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        // A continuation byte, or a byte F8h or above, as lead yields U+FFFD with one byte
        // consumed.
        return 0xFFFD;
    }
    for (int i = 0; i < extra; ++i) {
        // A missing or wrong continuation byte is left unconsumed and decoded afresh: C3h followed
        // by 'A' gives U+FFFD, then 'A'.
        if (pos >= text.size() || (static_cast<unsigned char>(text[pos]) & 0xC0) != 0x80)
            return 0xFFFD;
        // Six bits come from each continuation byte: C3h A9h gives (03h << 6) | 29h = E9h.
        cp = (cp << 6) | (static_cast<unsigned char>(text[pos++]) & 0x3F);
    }
    return cp;
}

} // namespace

void appendUtf8(std::string &out, char32_t cp)
{
    // Writes one to three bytes, covering code points up to FFFFh, which is all a char16_t table
    // yields: 800h becomes E0h A0h 80h.
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool cp1250CanEncode(char32_t codePoint)
{
    return byteOfCodePoint(codePoint).has_value();
}

char32_t cp1250ToCodePoint(unsigned char byte)
{
    return byte < 0x80 ? byte : kHighHalf[byte - 0x80];
}

std::string cp1250ToUtf8(std::string_view bytes)
{
    std::string out;
    // This is only a starting capacity; the string grows as needed.
    out.reserve(bytes.size() * 2);
    for (char c : bytes)
        appendUtf8(out, cp1250ToCodePoint(static_cast<unsigned char>(c)));
    return out;
}

std::string utf8ToCp1250(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size())
        out += byteOfCodePoint(nextCodePoint(text, pos)).value_or('?');
    return out;
}

} // namespace platform
