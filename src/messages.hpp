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

// Why the input did not open, as the platform found it: its drive does
// not exist, nor a folder on the way; a folder on the way may not be
// entered, or is a file; the folder is there but not the file; the path is
// a folder; the file may not be read, or another program holds it locked;
// another error, in the system's own words.
enum class open_error {
    no_drive,
    no_folder,
    folder_not_allowed,
    file_on_the_way,
    no_file,
    is_folder,
    not_allowed,
    locked,
    other
};

// What is said of each, in the order above, after the path: a text before
// the platform's detail (the drive, the folder or file on the way, or the
// system's words), and one after it.
struct open_error_text {
    std::string_view before;
    std::string_view after;
};
inline constexpr open_error_text open_error_texts[] = {
    {"ketast ", " ei ole."},                             // There is no drive M:.
    {"kausta ", " ei ole."},                             // There is no folder M:\a.
    {"kausta ", " avamiseks pole \xC3\xB5igust."},       // There is no right to open the folder M:\a.
    {"", " on fail, mitte kaust."},                      // M:\a is a file, not a folder.
    {"kaust on olemas, aga faili selles ei ole.", ""},   // The folder is there, the file is not.
    {"see on kaust, mitte fail.", ""},                   // It is a folder, not a file.
    {"faili lugemiseks pole \xC3\xB5igust.", ""},        // There is no right to read the file.
    {"fail on lukus: teine programm kasutab seda.", ""}, // The file is locked: another program uses it.
    {"", ""},                                            // The system's own words.
};

constexpr open_error_text text_of(open_error e)
{
    return open_error_texts[static_cast<std::size_t>(e)];
}

// Where a person finds the steps that make the missing drive or folder:
// said after the reason, on each platform.
// The steps are in README.txt; the command man posneg gives them.
inline constexpr std::string_view steps_in_readme = " Juhised on failis README.txt.";
inline constexpr std::string_view steps_in_manual = " Juhised annab k\xC3\xA4sk man posneg.";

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
