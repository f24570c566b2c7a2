// messages: the program's own messages. Each is said as a line of its own.
#pragma once

#include <cstddef>
#include <string_view>

namespace posneg {

enum class message { cannot_open, cannot_read, cannot_write, out_of_memory, press_enter };

// Their texts, in the order above, without line ends. The escapes keep the
// bytes UTF-8 however the compiler reads its sources: ä is C3 A4.
inline constexpr std::string_view message_texts[] = {
    "Faili ei saa avada.",                  // The file cannot be opened.
    "Faili ei saa lugeda.",                 // The file cannot be read.
    "V\xC3\xA4ljundisse ei saa kirjutada.", // Output cannot be written.
    "M\xC3\xA4lu ei j\xC3\xA4tku.",         // Memory runs short.
    "Akna sulgemiseks vajuta Enter.",       // Press Enter to close the window.
};

constexpr std::string_view text_of(message m)
{
    return message_texts[static_cast<std::size_t>(m)];
}

// The longest text, in bytes. A message line is built in a fixed array,
// not in allocated memory, because one message says that memory ran out.
inline constexpr std::size_t longest_message = [] {
    std::size_t longest = 0;
    for (const std::string_view text : message_texts) {
        longest = text.size() > longest ? text.size() : longest;
    }
    return longest;
}();

} // namespace posneg
