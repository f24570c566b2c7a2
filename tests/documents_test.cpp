// The documents' and scripts' copies of what the program and the build say:
// the messages, the example's report, the version, the fixed paths and the
// legs of `make test`. Each copy is found in its file's own form, so that a
// change to it, or to the source, fails here.
#include "messages.hpp"
#include "reference.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using posneg::message;

std::string source_file(const std::string& name)
{
    std::ifstream f(std::string(POSNEG_SOURCE_DIR) + "/" + name, std::ios::binary);
    EXPECT_TRUE(f) << name;
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

std::string replaced(std::string text, std::string_view from, std::string_view to)
{
    for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// text between before and after. (Appended, since g++ 12 warns wrongly of
// an overlap in "literal" + text.)
std::string wrapped(const char* before, const std::string& text, const char* after)
{
    return std::string(before).append(text).append(after);
}

// How each kind of file writes a message: a line's text without its end.
std::string markdown(const std::string& text)
{
    return wrapped("`", text, "`");
}
// roff writes ä as \(:a, and a minus as \-.
std::string roff(const std::string& text)
{
    return replaced(replaced(text, "-", "\\-"), "\xC3\xA4", "\\(:a");
}
std::string man_bold(const std::string& text)
{
    return wrapped(".B ", roff(text), "\n");
}
// In README.txt's table, spaces follow a message.
std::string table_word(const std::string& text)
{
    return wrapped("    ", text, " ");
}
std::string shell_word(const std::string& text)
{
    return wrapped("\"", text, "\"");
}

// How each writes a text of whole lines.
std::string man_block(const std::string& text)
{
    return wrapped(".RS\n", roff(text), ".RE\n");
}
std::string indented(const std::string& text)
{
    std::string written;
    for (const std::string& line : lines_of(text)) {
        written += wrapped("    ", line, "\n");
    }
    return written;
}
// printf's format with CR LF line ends; the output's ends in _, which keeps
// its last line end from $(...).
std::string crlf_input(const std::string& text)
{
    return wrapped("printf '", replaced(text, "\n", "\\r\\n"), "'");
}
std::string crlf_output(const std::string& text)
{
    return wrapped("printf '", replaced(text, "\n", "\\r\\n"), "_'");
}

using form = std::string (*)(const std::string&);

bool holds(const std::string& file, const std::string& copy)
{
    return source_file(file).find(copy) != std::string::npos;
}

// README.txt says everything twice: in Estonian, then in English. Each half
// holds its own copies.
constexpr const char* readme_txt = "doc/README.txt.in";
constexpr std::string_view english = "\nIN ENGLISH\n";

bool both_halves_hold(const std::string& copy)
{
    const std::string text = source_file(readme_txt);
    const std::size_t middle = text.find(english);
    return middle != std::string::npos && text.substr(0, middle).find(copy) != std::string::npos &&
           text.find(copy, middle) != std::string::npos;
}

bool holds_each(const std::string& file, const std::string& copy)
{
    return file == readme_txt ? both_halves_hold(copy) : holds(file, copy);
}

TEST(Documents, Messages)
{
    const struct {
        const char* file;
        form written;
        std::vector<message> said;
    } rows[] = {
        {"README.md",
         markdown,
         {message::cannot_open, message::cannot_read, message::cannot_write, message::out_of_memory}},
        {"doc/posneg.1.in",
         man_bold,
         {message::cannot_open, message::cannot_read, message::cannot_write, message::out_of_memory,
          message::press_enter}},
        {readme_txt,
         table_word,
         {message::cannot_open, message::cannot_read, message::cannot_write, message::out_of_memory,
          message::press_enter}},
        {"tests/deb-check", shell_word, {message::cannot_open}},
        {"tests/wine-console",
         shell_word,
         {message::cannot_open, message::cannot_write, message::press_enter}},
    };
    for (const auto& row : rows) {
        for (const message m : row.said) {
            const std::string copy = row.written(std::string(posneg::text_of(m)));
            EXPECT_TRUE(holds_each(row.file, copy)) << row.file << " lacks " << copy;
        }
    }
}

// The example: a file of two lines, and its report.
TEST(Documents, Example)
{
    const std::string input = "3 5 8\n-2 4\n";
    const std::string report = expected_report(input);
    const struct {
        const char* file;
        form input_written;
        form report_written;
    } rows[] = {
        {"README.md",
         [](const std::string& text) {
             return wrapped("`", replaced(text.substr(0, text.size() - 1), "\n", "` and `"), "`");
         },
         [](const std::string& text) { return wrapped("```\n", text, "```\n"); }},
        {"doc/posneg.1.in", man_block, man_block},
        {readme_txt, indented, indented},
        {"tests/zip-check", crlf_input, crlf_output},
    };
    for (const auto& row : rows) {
        for (const std::string& copy : {row.input_written(input), row.report_written(report)}) {
            EXPECT_TRUE(holds_each(row.file, copy)) << row.file << " lacks " << copy;
        }
    }
}

// The .deb takes its version from the build (PROJECT_VERSION), and installs
// the changelog, whose first entry must be of that version; the README names
// the fixed path, on Windows and on Linux.
TEST(Documents, VersionAndPaths)
{
    EXPECT_EQ(source_file("doc/changelog").rfind("posneg (" POSNEG_VERSION ")", 0), 0U)
        << "doc/changelog's first entry is not of version " POSNEG_VERSION;
    for (const char* const path : {POSNEG_WINDOWS_PATH, POSNEG_LINUX_PATH}) {
        EXPECT_TRUE(holds("README.md", markdown(path))) << "README.md lacks " << path;
    }
}

// doc/releases.md names every variable that release/make-dist lets into
// the build, or sets for it: those it keeps from the caller, LD_PRELOAD,
// and those on its env line.
TEST(Documents, ReleaseEnvironment)
{
    const std::string script = source_file("release/make-dist");
    std::vector<std::string> names = {"LD_PRELOAD"};
    std::smatch kept;
    ASSERT_TRUE(std::regex_search(script, kept, std::regex("for name in ([A-Z_ ]+); do")))
        << "release/make-dist keeps no list of names";
    std::istringstream words(kept[1].str());
    for (std::string name; words >> name;) {
        names.push_back(name);
    }
    const std::regex set(" ([A-Z_]+)=");
    const std::size_t env = script.find("exec env -i");
    ASSERT_NE(env, std::string::npos) << "release/make-dist sets no environment of its own";
    const std::string line = script.substr(env, script.find("release/make-dist", env) - env);
    for (std::sregex_iterator m(line.begin(), line.end(), set), end; m != end; ++m) {
        names.push_back((*m)[1]);
    }
    EXPECT_GT(names.size(), 6U) << "the names found: too few to be the script's";
    for (const std::string& name : names) {
        EXPECT_TRUE(holds("doc/releases.md", markdown(name))) << "doc/releases.md lacks " << name;
    }
}

// doc/testing.md's table of the legs names those that tests/legs runs, in
// its order, each with the install-deps groups that tests/legs gives it.
TEST(Documents, Legs)
{
    // Each leg as its name and its groups, the groups separated by spaces.
    const auto legs = [](const std::string& text, const std::regex& pattern) {
        std::vector<std::string> found;
        for (std::sregex_iterator m(text.begin(), text.end(), pattern), end; m != end; ++m) {
            std::string groups;
            const std::string words = (*m)[2].matched ? (*m)[2].str() : (*m)[3].str();
            const std::regex word("[a-z0-9-]+");
            for (std::sregex_iterator w(words.begin(), words.end(), word), last; w != last; ++w) {
                groups.append(groups.empty() ? "" : " ").append(w->str());
            }
            found.push_back((*m)[1].str().append(": ").append(groups));
        }
        return found;
    };
    const std::vector<std::string> run =
        legs(source_file("tests/legs"), std::regex("\nleg \"([^\"]+)\" (?:\"([^\"]+)\"|(\\S+))"));
    const std::string testing = source_file("doc/testing.md");
    const std::size_t table = testing.find("| leg | runs |");
    ASSERT_NE(table, std::string::npos) << "doc/testing.md has no table of the legs";
    const std::string rows = testing.substr(table, testing.find("\n\n", table) - table);
    const std::vector<std::string> told =
        legs(rows, std::regex("\n\\| ([^|]+) \\|[^\n]*\\| ((?:`[a-z0-9-]+`(?:, )?)+) \\|()"));
    EXPECT_FALSE(run.empty());
    EXPECT_EQ(told, run);
}

// doc/releases.md names each setting in which check-dist's second making
// differs: each variable it sets for make-dist (but HOME, a folder of its
// own), each git setting, and the clock's offset.
TEST(Documents, SecondMaking)
{
    const std::string script = source_file("release/check-dist");
    const std::string releases = source_file("doc/releases.md");
    std::vector<std::string> settings;
    const std::size_t call = script.find("./make-dist)");
    ASSERT_NE(call, std::string::npos) << "check-dist makes dist/ only once";
    const std::string making = script.substr(script.rfind("\n(", call), call - script.rfind("\n(", call));
    const std::regex variable("\\b([A-Z_]+=[^ \\\\\n]+)");
    for (std::sregex_iterator m(making.begin(), making.end(), variable), end; m != end; ++m) {
        if (!(*m)[1].str().starts_with("HOME=")) {
            settings.push_back((*m)[1]);
        }
    }
    EXPECT_FALSE(settings.empty()) << "check-dist's second making sets no variable";
    const std::size_t variables = settings.size();
    const std::regex git_setting("\\[([a-z]+)\\]\\\\n\\\\t([A-Za-z]+) = ([a-z0-9]+)");
    for (std::sregex_iterator m(script.begin(), script.end(), git_setting), end; m != end; ++m) {
        settings.push_back((*m)[1].str().append(".").append((*m)[2].str()).append("=").append((*m)[3].str()));
    }
    EXPECT_GT(settings.size(), variables) << "check-dist's second making sets nothing in git";
    std::smatch offset;
    ASSERT_TRUE(std::regex_search(making, offset, std::regex("faketime -f '[^']+'")));
    settings.push_back(offset[0]);
    for (const std::string& setting : settings) {
        EXPECT_NE(releases.find(wrapped("`", setting, "`")), std::string::npos)
            << "doc/releases.md does not name " << setting;
    }
}

// The one-paragraph description: the README's first paragraph, which the
// package takes as it is, stands in README.txt and the man page in their
// own forms, word for word.
TEST(Documents, Description)
{
    // The paragraph of text that begins after start, its marks and line
    // ends dropped.
    const auto paragraph = [](const std::string& text, const std::string& start) {
        const std::size_t begin = text.find(start);
        EXPECT_NE(begin, std::string::npos) << "no " << start;
        std::string found = text.substr(begin + start.size());
        found = found.substr(0, std::min(found.find("\n\n"), found.find("\n.PP")));
        found = replaced(replaced(replaced(replaced(found, "`", ""), ".B ", ""), "\\-", "-"), "\r", "");
        return replaced(found, "\n", " ");
    };
    const std::string description = paragraph(source_file("README.md"), "# posneg\n\n");
    EXPECT_NE(description.find("POSNEG="), std::string::npos) << description;
    EXPECT_EQ(paragraph(source_file("doc/README.txt.in"), "IN ENGLISH\n\n"), description);
    EXPECT_EQ(paragraph(source_file("doc/posneg.1.in"), ".SH DESCRIPTION\n"), description);
}

// How to give the program its file on a computer without its drive: the
// README and the man page, as the build made it, give each command that the
// build made for it, for the home's path on Windows and on Linux.
TEST(Documents, WithoutTheDrive)
{
    const std::string binary = POSNEG_BINARY_DIR;
    std::ifstream listed(binary + "/without-drive.txt");
    std::vector<std::string> commands;
    for (std::string system, command; listed >> system && std::getline(listed >> std::ws, command);) {
        commands.push_back(command);
    }
    EXPECT_GT(commands.size(), 3U) << "the build made too few commands in without-drive.txt";
    std::ifstream f(binary + "/posneg.1", std::ios::binary);
    ASSERT_TRUE(f) << "the build made no man page";
    const std::string man{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    const std::string readme = source_file("README.md");
    for (const std::string& command : commands) {
        EXPECT_NE(readme.find(markdown(command)), std::string::npos) << "README.md lacks " << command;
        EXPECT_NE(man.find(roff(replaced(command, "\\", "\\e"))), std::string::npos)
            << "the man page lacks " << command;
    }
}

} // namespace
