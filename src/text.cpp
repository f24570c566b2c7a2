// text: the input file's bytes as text in UTF-8.
#include "text.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace posneg {
namespace {

constexpr unsigned char utf8_mark[] = {0xEF, 0xBB, 0xBF};

// What a file's first bytes say of its mark. undecided: they begin a mark,
// and more bytes may follow.
enum class mark_found { none, utf8, utf16_le, utf16_be, undecided };

mark_found mark_of(const unsigned char* p, std::size_t have, bool at_end)
{
    if (have >= 2 && p[0] == 0xFF && p[1] == 0xFE) {
        return mark_found::utf16_le;
    }
    if (have >= 2 && p[0] == 0xFE && p[1] == 0xFF) {
        return mark_found::utf16_be;
    }
    if (have >= sizeof utf8_mark && std::memcmp(p, utf8_mark, sizeof utf8_mark) == 0) {
        return mark_found::utf8;
    }
    const bool begins_utf16 = have == 1 && (p[0] == 0xFF || p[0] == 0xFE);
    const bool begins_utf8 = have < sizeof utf8_mark && std::memcmp(p, utf8_mark, have) == 0;
    return !at_end && (begins_utf16 || begins_utf8) ? mark_found::undecided : mark_found::none;
}

unsigned unit_at(const unsigned char* s, bool big_endian)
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

// Decodes the units waiting in the array into p, a whole character at a
// time, while p has room for a character of four bytes. Returns how many
// bytes it made. A surrogate without its pair becomes U+FFFD. A high
// surrogate that ends the units waits for the next read.
std::size_t decode_units(text_input& text, char* p, std::size_t n)
{
    const bool big_endian = text.state == text_state::utf16_be;
    const unsigned char* s = text.units.get() + text.units_begin;
    const unsigned char* const end = text.units.get() + text.units_end;
    std::size_t made = 0;
    while (end - s >= 2 && n - made >= 4) {
        const unsigned u = unit_at(s, big_endian);
        char32_t c = u;
        std::size_t used = 2;
        if (u >= 0xD800 && u < 0xDC00) {
            if (end - s < 4) {
                break;
            }
            const unsigned low = unit_at(s + 2, big_endian);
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
    text.units_begin = static_cast<std::size_t>(s - text.units.get());
    return made;
}

// The next text of a UTF-16 file, decoded into p; it reads as it needs to.
// Once the file has no more bytes, a last odd byte, or a high surrogate with
// no unit after it, becomes U+FFFD.
std::ptrdiff_t utf16_text(platform& os, int fd, text_input& text, char* p, std::size_t n)
{
    for (;;) {
        const std::size_t made = decode_units(text, p, n);
        if (made > 0) {
            return static_cast<std::ptrdiff_t>(made);
        }
        const std::size_t left = text.units_end - text.units_begin;
        if (text.units_ended) {
            if (left == 0) {
                return 0;
            }
            text.units_begin += left == 1 ? 1 : 2;
            return static_cast<std::ptrdiff_t>(put_utf8(replacement, p));
        }
        // Less than a character is left: it moves to the front, and more
        // is read after it.
        unsigned char* const units = text.units.get();
        std::memmove(units, units + text.units_begin, left);
        text.units_begin = 0;
        text.units_end = left;
        const std::ptrdiff_t got = os.read(os, fd, units + left, utf16_capacity - left);
        if (got < 0) {
            return -1;
        }
        text.units_ended = got == 0;
        text.units_end += static_cast<std::size_t>(got);
    }
}

// Reads the file's first bytes into p, with all its room up to
// utf16_capacity, and looks there for a mark: the one place a mark is
// looked for. Bytes that may still begin a mark wait in the state, so that
// a failed read loses nothing. A UTF-16 file's bytes after its mark go on
// to the decoder's array, which is made for it here.
std::ptrdiff_t first_text(platform& os, int fd, text_input& text, char* p, std::size_t n)
{
    for (;;) {
        std::memcpy(p, text.begun_mark, text.begun_mark_size);
        const std::size_t room = std::min(n, utf16_capacity);
        const std::ptrdiff_t got = os.read(os, fd, p + text.begun_mark_size, room - text.begun_mark_size);
        if (got < 0) {
            return -1;
        }
        const std::size_t have = text.begun_mark_size + static_cast<std::size_t>(got);
        const mark_found found = mark_of(reinterpret_cast<const unsigned char*>(p), have, got == 0);
        switch (found) {
        case mark_found::undecided:
            std::memcpy(text.begun_mark, p, have);
            text.begun_mark_size = have;
            continue;
        case mark_found::none:
            text.state = text_state::bytes;
            return static_cast<std::ptrdiff_t>(have);
        case mark_found::utf8:
            text.state = text_state::bytes;
            // The mark needs three bytes and at most two were held: at
            // least one came with this read, so it did not find the end.
            if (have > sizeof utf8_mark) {
                std::memmove(p, p + sizeof utf8_mark, have - sizeof utf8_mark);
                return static_cast<std::ptrdiff_t>(have - sizeof utf8_mark);
            }
            // Only the mark came so far, and 0 would say that the text ended.
            return os.read(os, fd, p, n);
        case mark_found::utf16_le:
        case mark_found::utf16_be: {
            auto* const units = static_cast<unsigned char*>(os.resize(os, nullptr, utf16_capacity));
            if (units == nullptr) {
                text.failure = message::out_of_memory;
                return -1;
            }
            text.units.reset(units);
            text.state = found == mark_found::utf16_be ? text_state::utf16_be : text_state::utf16_le;
            std::memcpy(units, p + 2, have - 2);
            text.units_end = have - 2;
            text.units_ended = got == 0;
            return utf16_text(os, fd, text, p, n);
        }
        }
    }
}

// The next text of the file, before text mode; read_text asks for none
// once the text has ended.
std::ptrdiff_t next_text(platform& os, int fd, text_input& text, char* p, std::size_t n)
{
    switch (text.state) {
    case text_state::bytes:
        return os.read(os, fd, p, n);
    case text_state::looking_for_mark:
        return first_text(os, fd, text, p, n);
    default: // UTF-16, either endian
        return utf16_text(os, fd, text, p, n);
    }
}

// Text mode on the size bytes at p, in place: a Ctrl-Z ends the text there,
// CR LF becomes LF, and a CR at the end is held back for the next read.
// Returns the size left.
std::size_t as_text_mode(text_input& text, char* p, std::size_t size)
{
    if (const void* const ctrl_z = std::memchr(p, '\x1A', size)) {
        size = static_cast<std::size_t>(static_cast<const char*>(ctrl_z) - p);
        text.state = text_state::ended;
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
    if (text.state != text_state::ended && size > 0 && p[size - 1] == '\r') {
        text.cr_held = true;
        --size;
    }
    return size;
}

} // namespace

std::ptrdiff_t read_text(platform& os, int fd, text_input& text, char* p, std::size_t n)
{
    for (;;) {
        if (text.state == text_state::ended) {
            return 0;
        }
        // A held CR goes in front of what comes next, to be looked at again.
        const std::size_t held = text.cr_held ? 1 : 0;
        if (text.cr_held) {
            p[0] = '\r';
        }
        const std::ptrdiff_t got = next_text(os, fd, text, p + held, n - held);
        if (got < 0) {
            // An interrupted read lost nothing; any other failure ends the text.
            if (!text.failure && errno != EINTR) {
                text.failure = message::cannot_read;
            }
            return -1;
        }
        text.cr_held = false;
        std::size_t size = held + static_cast<std::size_t>(got);
        if (got == 0) {
            text.state = text_state::ended;
            return static_cast<std::ptrdiff_t>(size);
        }
        if (os.text_mode) {
            size = as_text_mode(text, p, size);
        }
        if (size > 0 || text.state == text_state::ended) {
            return static_cast<std::ptrdiff_t>(size);
        }
    }
}

} // namespace posneg
