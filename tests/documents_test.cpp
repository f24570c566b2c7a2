// The documents' and scripts' copies of what the program and the build say:
// the messages, the example's report, the version, the fixed paths and the
// legs of `make test`. Each copy is found in its file's own form, so that a
// change to it, or to the source, fails here.
#include "messages.hpp"
#include "reference.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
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
        {"doc/posneg.et.1.in",
         man_bold,
         {message::cannot_open, message::cannot_read, message::cannot_write, message::out_of_memory,
          message::press_enter}},
        {readme_txt,
         table_word,
         {message::cannot_open, message::cannot_read, message::cannot_write, message::out_of_memory,
          message::press_enter}},
        {"release/deb-check", shell_word, {message::cannot_open}},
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

// What each document says of why the file did not open: each reason's
// words around its detail, the detail as the document writes it, and
// where a drive or a folder is missing, where the steps that make it are.
TEST(Documents, WhyTheFileDidNotOpen)
{
    using posneg::open_error;
    struct reason {
        open_error error;
        std::string detail;
        std::string_view steps = {};
    };
    const std::vector<reason> on_linux = {
        {open_error::no_folder, "@POSNEG_WSL_DRIVE@", posneg::steps_in_manual},
        {open_error::folder_not_allowed, "@POSNEG_WSL_DRIVE@"},
        {open_error::file_on_the_way, "@POSNEG_WSL_DRIVE@"},
        {open_error::no_file, ""},
        {open_error::is_folder, ""},
        {open_error::not_allowed, ""}};
    const struct {
        const char* file;
        form written;
        std::vector<reason> said;
    } rows[] = {
        {"doc/posneg.1.in", man_bold, on_linux},
        {"doc/posneg.et.1.in", man_bold, on_linux},
        {readme_txt,
         indented,
         {{open_error::no_drive, "@POSNEG_DRIVE@"},
          {open_error::no_folder, "@POSNEG_FOLDER@"},
          {open_error::file_on_the_way, "@POSNEG_FOLDER@"},
          {open_error::no_file, ""},
          {open_error::is_folder, ""},
          {open_error::not_allowed, ""},
          {open_error::locked, ""}}},
        {readme_txt,
         [](const std::string& text) { return text; },
         {{open_error::no_drive, "@POSNEG_DRIVE@", posneg::steps_in_readme}}},
    };
    for (const auto& row : rows) {
        for (const reason& r : row.said) {
            const posneg::open_error_text text = posneg::text_of(r.error);
            const std::string copy =
                row.written(std::string(text.before).append(r.detail).append(text.after).append(r.steps));
            EXPECT_TRUE(holds_each(row.file, copy)) << row.file << " lacks " << copy;
        }
    }
}

// Every test and every project path that a document names is there: a
// test of the suite by its name, Suite.Name, or all of a suite, Suite.*;
// a path as it is in the sources, or a program built from its .cpp.
TEST(Documents, NamesWhatIsThere)
{
    std::string tests;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(POSNEG_SOURCE_DIR) + "/tests")) {
        if (entry.path().extension() == ".cpp") {
            tests += source_file("tests/" + entry.path().filename().string());
        }
    }
    std::vector<std::string> documents = {"README.md"};
    for (const auto& entry : std::filesystem::directory_iterator(std::string(POSNEG_SOURCE_DIR) + "/doc")) {
        if (entry.path().extension() == ".md") {
            documents.push_back("doc/" + entry.path().filename().string());
        }
    }
    const std::regex test_name("`([A-Z][A-Za-z0-9]+)\\.([A-Z][A-Za-z0-9]*|\\*)`");
    const std::regex path("`((?:src|tests|doc|bench|cmake|release|wine|examples|\\.ci)/[^` ]*)`");
    for (const std::string& document : documents) {
        const std::string text = source_file(document);
        for (std::sregex_iterator m(text.begin(), text.end(), test_name), end; m != end; ++m) {
            const std::string suite = (*m)[1];
            const std::string name = (*m)[2];
            const std::regex defined("TEST(_F|_P)?\\(" + suite + ", " +
                                     (name == "*" ? "[A-Za-z0-9]+" : name) + "\\)");
            EXPECT_TRUE(std::regex_search(tests, defined)) << document << " names the test " << (*m)[0];
        }
        for (std::sregex_iterator m(text.begin(), text.end(), path), end; m != end; ++m) {
            const std::string named = std::string(POSNEG_SOURCE_DIR) + "/" + (*m)[1].str();
            EXPECT_TRUE(std::filesystem::exists(named) || std::filesystem::exists(named + ".cpp"))
                << document << " names " << (*m)[0];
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
        {"doc/posneg.et.1.in", man_block, man_block},
        {readme_txt, indented, indented},
        {"release/zip-check", crlf_input, crlf_output},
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

// What a script says when asked, a line each. The scripts are the one
// place where these facts are made; they say them, and the documents name
// them. bash runs the script from an argument vector, with no shell
// between: any folder's name holds.
std::vector<std::string> said_by(const std::string& script, const char* question)
{
    const std::string path = std::string(POSNEG_SOURCE_DIR) + "/" + script;
    const std::string command = "bash " + path + " " + question;
    std::vector<std::string> lines;
    int ends[2];
    if (pipe(ends) != 0) {
        ADD_FAILURE() << command << ": no pipe";
        return lines;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], 1);
    posix_spawn_file_actions_addclose(&actions, ends[0]);
    std::string words[] = {"bash", path, question};
    char* argv[] = {words[0].data(), words[1].data(), words[2].data(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "bash", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(ends[1]);
    EXPECT_EQ(spawned, 0) << command;
    std::string line;
    char c = 0;
    while (read(ends[0], &c, 1) == 1) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    close(ends[0]);
    int status = 0;
    EXPECT_TRUE(spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
                WEXITSTATUS(status) == 0)
        << command;
    EXPECT_FALSE(lines.empty()) << command << " says nothing";
    return lines;
}

// doc/releases.md names every variable that release/make-dist lets into
// the build, or sets for it.
TEST(Documents, ReleaseEnvironment)
{
    for (const std::string& name : said_by("release/make-dist", "--environment")) {
        EXPECT_TRUE(holds("doc/releases.md", markdown(name))) << "doc/releases.md lacks " << name;
    }
}

// doc/testing.md's table of the legs names those that tests/legs runs, in
// its order, each with the install-deps groups that tests/legs gives it.
TEST(Documents, Legs)
{
    const std::string testing = source_file("doc/testing.md");
    const std::size_t table = testing.find("| leg | runs |");
    ASSERT_NE(table, std::string::npos) << "doc/testing.md has no table of the legs";
    const std::string rows = testing.substr(table, testing.find("\n\n", table) - table);
    // Each row as its leg's name and its groups, as tests/legs names them.
    std::vector<std::string> told;
    const std::regex row("\n\\| ([^|]+) \\|[^\n]*\\| ((?:`[a-z0-9-]+`(?:, )?)+) \\|");
    for (std::sregex_iterator m(rows.begin(), rows.end(), row), end; m != end; ++m) {
        const std::string groups = replaced(replaced((*m)[2].str(), "`", ""), ",", "");
        told.push_back((*m)[1].str().append(": ").append(groups));
    }
    EXPECT_EQ(told, said_by("tests/legs", "--list"));
}

// doc/releases.md names each setting in which check-dist's second making
// differs.
TEST(Documents, SecondMaking)
{
    for (const std::string& setting : said_by("release/check-dist", "--second-making")) {
        EXPECT_TRUE(holds("doc/releases.md", markdown(setting)))
            << "doc/releases.md does not name " << setting;
    }
}

// How to give the program its file on a computer without its drive: the
// README and the man pages, as the build made them, give each command that
// the build made for it, for the home's path on Windows and on Linux.
TEST(Documents, WithoutTheDrive)
{
    const std::string binary = POSNEG_BINARY_DIR;
    std::ifstream listed(binary + "/without-drive.txt");
    std::vector<std::string> commands;
    for (std::string command; std::getline(listed, command);) {
        commands.push_back(command);
    }
    EXPECT_GT(commands.size(), 3U) << "the build made too few commands in without-drive.txt";
    const std::string readme = source_file("README.md");
    for (const std::string& command : commands) {
        EXPECT_NE(readme.find(markdown(command)), std::string::npos) << "README.md lacks " << command;
    }
    for (const char* const page : {"posneg.1", "posneg.et.1"}) {
        std::ifstream f(binary + "/" + page, std::ios::binary);
        ASSERT_TRUE(f) << "the build made no " << page;
        const std::string man{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
        for (const std::string& command : commands) {
            EXPECT_NE(man.find(roff(replaced(command, "\\", "\\e"))), std::string::npos)
                << page << " lacks " << command;
        }
    }
}

} // namespace
