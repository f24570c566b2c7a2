// text_input: the input file's bytes as the text that the report reads.
#include "text_input.hpp"

#include "next_int.hpp"

#include <cstdint>
#include <cstring>

namespace posneg {
namespace {

constexpr unsigned char utf8_mark[] = {0xEF, 0xBB, 0xBF};

// What a file's first bytes, have of them, say of its encoding. A file
// that starts with UTF-8's mark is bytes too: the caller drops the mark.
// unknown: the bytes so far begin a mark, and the file may hold more.
encoding encoding_of(const unsigned char* p, std::size_t have, bool at_end)
{
    if (have >= 2 && p[0] == 0xFF && p[1] == 0xFE) {
        return encoding::utf16_le;
    }
    if (have >= 2 && p[0] == 0xFE && p[1] == 0xFF) {
        return encoding::utf16_be;
    }
    const bool begins_utf16 = have == 1 && (p[0] == 0xFF || p[0] == 0xFE);
    const bool begins_utf8 = have < sizeof utf8_mark && std::memcmp(p, utf8_mark, have) == 0;
    return !at_end && (begins_utf16 || begins_utf8) ? encoding::unknown : encoding::bytes;
}

template <bool big_endian> unsigned unit_at(const unsigned char* s)
{
    return big_endian ? unsigned{s[0]} << 8 | s[1] : unsigned{s[1]} << 8 | s[0];
}

// Writes the character c at p in UTF-8; returns how many bytes it took.
std::size_t put_utf8(char32_t c, char* p)
{
    if (c < 0x80) {
        p[0] = static_cast<char>(c);
        return 1;
    }
    if (c < 0x800) {
        p[0] = static_cast<char>(0xC0 | c >> 6);
        p[1] = static_cast<char>(0x80 | (c & 0x3F));
        return 2;
    }
    if (c < 0x10000) {
        p[0] = static_cast<char>(0xE0 | c >> 12);
        p[1] = static_cast<char>(0x80 | (c >> 6 & 0x3F));
        p[2] = static_cast<char>(0x80 | (c & 0x3F));
        return 3;
    }
    p[0] = static_cast<char>(0xF0 | c >> 18);
    p[1] = static_cast<char>(0x80 | (c >> 12 & 0x3F));
    p[2] = static_cast<char>(0x80 | (c >> 6 & 0x3F));
    p[3] = static_cast<char>(0x80 | (c & 0x3F));
    return 4;
}

constexpr char32_t replacement = 0xFFFD;

// Decodes the whole characters in raw into p, while p has room for one
// more of four bytes. Returns how many bytes it made. A surrogate without
// its pair becomes U+FFFD. A high surrogate at the end of raw waits for
// the next read.
template <bool big_endian> std::size_t decode(text_input& in, char* p, std::size_t n)
{
    const unsigned char* s = in.raw + in.raw_begin;
    const unsigned char* const end = in.raw + in.raw_end;
    std::size_t made = 0;
    while (end - s >= 2 && n - made >= 4) {
        // Four ASCII units at once: nearly every unit of a file of integers.
        const std::uint64_t ascii_mask = big_endian ? 0x80FF80FF80FF80FFU : 0xFF80FF80FF80FF80U;
        if (end - s >= 8) {
            const std::uint64_t w = load8(reinterpret_cast<const char*>(s));
            if ((w & ascii_mask) == 0) {
                const unsigned low = big_endian ? 8 : 0;
                p[made] = static_cast<char>(w >> low);
                p[made + 1] = static_cast<char>(w >> (16 + low));
                p[made + 2] = static_cast<char>(w >> (32 + low));
                p[made + 3] = static_cast<char>(w >> (48 + low));
                made += 4;
                s += 8;
                continue;
            }
        }
        const unsigned u = unit_at<big_endian>(s);
        char32_t c = u;
        std::size_t used = 2;
        if (u >= 0xD800 && u < 0xDC00) {
            if (end - s < 4) {
                break;
            }
            const unsigned low = unit_at<big_endian>(s + 2);
            if (low >= 0xDC00 && low < 0xE000) {
                c = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
                used = 4;
            } else {
                c = replacement;
            }
        } else if (u >= 0xDC00 && u < 0xE000) {
            c = replacement;
        }
        made += put_utf8(c, p + made);
        s += used;
    }
    in.raw_begin = static_cast<std::size_t>(s - in.raw);
    return made;
}

// Decodes the next text of a UTF-16 file into p, reading as it needs to.
// At the end of the file, a last odd byte, or a high surrogate with no unit
// after it, becomes U+FFFD.
std::ptrdiff_t decoded(platform& os, int fd, text_input& in, char* p, std::size_t n)
{
    for (;;) {
        const std::size_t made =
            in.form == encoding::utf16_be ? decode<true>(in, p, n) : decode<false>(in, p, n);
        if (made > 0) {
            return static_cast<std::ptrdiff_t>(made);
        }
        const std::size_t left = in.raw_end - in.raw_begin;
        if (in.raw_ended) {
            if (left == 0) {
                return 0;
            }
            in.raw_begin += left == 1 ? 1 : 2;
            return static_cast<std::ptrdiff_t>(put_utf8(replacement, p));
        }
        // Less than a character is left: it moves to the front, and more
        // is read after it.
        std::memmove(in.raw, in.raw + in.raw_begin, left);
        in.raw_begin = 0;
        in.raw_end = left;
        const std::ptrdiff_t got = os.read(os, fd, in.raw + left, sizeof in.raw - left);
        if (got < 0) {
            return -1;
        }
        in.raw_ended = got == 0;
        in.raw_end += static_cast<std::size_t>(got);
    }
}

// Reads the file's first bytes into p until they tell its encoding, and
// goes on in it. The bytes that do not yet tell are kept in raw, so that a
// failed read loses nothing.
std::ptrdiff_t first_text(platform& os, int fd, text_input& in, char* p, std::size_t n)
{
    for (;;) {
        // A UTF-16 file's first units go on to raw: no more is read than
        // raw holds.
        std::memcpy(p, in.raw, in.raw_end);
        const std::size_t room = n < sizeof in.raw ? n : sizeof in.raw;
        const std::ptrdiff_t got = os.read(os, fd, p + in.raw_end, room - in.raw_end);
        if (got < 0) {
            return -1;
        }
        const std::size_t have = in.raw_end + static_cast<std::size_t>(got);
        in.form = encoding_of(reinterpret_cast<const unsigned char*>(p), have, got == 0);
        if (in.form == encoding::unknown) {
            std::memcpy(in.raw, p, have);
            in.raw_end = have;
            continue;
        }
        if (in.form != encoding::bytes) {
            // The units after the mark.
            std::memcpy(in.raw, p + 2, have - 2);
            in.raw_end = have - 2;
            return decoded(os, fd, in, p, n);
        }
        in.raw_end = 0;
        if (have < sizeof utf8_mark || std::memcmp(p, utf8_mark, sizeof utf8_mark) != 0) {
            return static_cast<std::ptrdiff_t>(have);
        }
        std::memmove(p, p + sizeof utf8_mark, have - sizeof utf8_mark);
        if (have > sizeof utf8_mark) {
            return static_cast<std::ptrdiff_t>(have - sizeof utf8_mark);
        }
        // Only the mark came so far. 0 would say that the file ended.
        return os.read(os, fd, p, n);
    }
}

// The next text of the file, before text mode.
std::ptrdiff_t next_text(platform& os, int fd, text_input& in, char* p, std::size_t n)
{
    switch (in.form) {
    case encoding::bytes:
        return os.read(os, fd, p, n);
    case encoding::unknown:
        return first_text(os, fd, in, p, n);
    default:
        return decoded(os, fd, in, p, n);
    }
}

// Text mode on the size bytes at p, in place: a Ctrl-Z ends the file there,
// CR LF becomes LF, and a CR at the end is held back for the next read.
// Returns the size left.
std::size_t as_text_mode(text_input& in, char* p, std::size_t size)
{
    if (const void* const ctrl_z = std::memchr(p, '\x1A', size)) {
        size = static_cast<std::size_t>(static_cast<const char*>(ctrl_z) - p);
        in.ended = true;
    }
    if (char* to = static_cast<char*>(std::memchr(p, '\r', size))) {
        const char* from = to;
        const char* const end = p + size;
        while (from < end) {
            from += from[0] == '\r' && from + 1 < end && from[1] == '\n' ? 1 : 0;
            *to++ = *from++;
        }
        size = static_cast<std::size_t>(to - p);
    }
    if (!in.ended && size > 0 && p[size - 1] == '\r') {
        in.cr_held = true;
        --size;
    }
    return size;
}

} // namespace

std::ptrdiff_t read_text(platform& os, int fd, text_input& in, char* p, std::size_t n)
{
    for (;;) {
        if (in.ended) {
            return 0;
        }
        // A held CR goes in front of what comes next, to be looked at again.
        const std::size_t held = in.cr_held ? 1 : 0;
        if (in.cr_held) {
            p[0] = '\r';
        }
        const std::ptrdiff_t got = next_text(os, fd, in, p + held, n - held);
        if (got < 0) {
            return -1;
        }
        in.cr_held = false;
        std::size_t size = held + static_cast<std::size_t>(got);
        if (got == 0) {
            in.ended = true;
            return static_cast<std::ptrdiff_t>(size);
        }
        if (in.text_mode) {
            size = as_text_mode(in, p, size);
        }
        if (size > 0 || in.ended) {
            return static_cast<std::ptrdiff_t>(size);
        }
    }
}

} // namespace posneg
