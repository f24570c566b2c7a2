// A newcomer's first commands, in a checkout of their own: a copy of the
// sources, made a git repository, in a folder whose name has a space. And
// what configuring refuses: a compiler too old, a fixed path not absolute.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

// Text as one word for the shell, whatever it holds.
std::string quoted(const std::string& text)
{
    std::string word = "'";
    for (const char c : text) {
        word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return word + "'";
}

struct ran {
    int status;
    std::string output; // standard output and standard error together
};

class Newcomer : public ::testing::Test {
protected:
    // The copy in a folder of its own under the system's temporary folder,
    // which any user can reach. Its name holds what a shell, make or CMake
    // could take for their own: a quote, a space, a $ and parentheses.
    void SetUp() override
    {
        std::string folder = (fs::temp_directory_path() / "posneg-newcomer-XXXXXX").string();
        ASSERT_NE(mkdtemp(folder.data()), nullptr);
        scratch = folder;
        checkout = scratch / "Mari's $HOME (copy)";
        fs::create_directory(checkout);
        for (const fs::directory_entry& entry : fs::directory_iterator(POSNEG_SOURCE_DIR)) {
            const fs::path name = entry.path().filename();
            if (name != "build" && name != ".git") {
                fs::copy(entry.path(), checkout / name, fs::copy_options::recursive);
            }
        }
        const ran commit = run("git init -q && git add -A && "
                               "git -c user.name=newcomer -c user.email=newcomer@localhost commit -qm copy");
        ASSERT_EQ(commit.status, 0) << commit.output;
    }

    void TearDown() override { fs::remove_all(scratch); }

    // Runs the command with sh in the checkout, bounded at 100 s.
    ran run(const std::string& command) const
    {
        const fs::path log = scratch / "log";
        const std::string line = "cd " + quoted(checkout.string()) + " && timeout -k 5 100 sh -c " +
                                 quoted(command) + " > " + quoted(log.string()) + " 2>&1";
        const int raw = std::system(line.c_str());
        std::ifstream f(log);
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw),
                {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()}};
    }

    fs::path scratch;
    fs::path checkout;
};

// `cmake .` would write its build over the checkout's Makefile: it stops,
// says what to type instead, and leaves nothing that git does not ignore.
TEST_F(Newcomer, CmakeInTheCheckoutStops)
{
    const ran cmake = run("cmake .");
    EXPECT_NE(cmake.status, 0) << cmake.output;
    for (const char* const named : {"make demo", "make test", "cmake -B build"}) {
        EXPECT_NE(cmake.output.find(named), std::string::npos) << "the message names " << named << ":\n"
                                                               << cmake.output;
    }
    EXPECT_EQ(run("git status --porcelain").output, "") << "what cmake . changed or left";
}

// A build by hand, with nothing named, is the program alone, optimised and
// hardened as this build is (compile_options.cmake's flags), with its
// checked copies at level 2 or more (a caller's CXXFLAGS may set 3): no
// test program, so no GoogleTest, is needed, and no test is registered.
TEST_F(Newcomer, BuildByHandIsOptimised)
{
    const ran cmake = run("cmake -B build -DCMAKE_EXPORT_COMPILE_COMMANDS=ON");
    ASSERT_EQ(cmake.status, 0) << cmake.output;
    const ran main = run("grep '\"command\": .*/src/main.cpp' build/compile_commands.json");
    std::vector<std::string> flags = {"-O3"};
    std::istringstream hardening(POSNEG_HARDENING_COMPILE_FLAGS);
    for (std::string flag; hardening >> flag;) {
        flags.push_back(flag);
    }
    for (const std::string& flag : flags) {
        EXPECT_NE(main.output.find(" " + flag + " "), std::string::npos) << flag << " in\n" << main.output;
    }
    EXPECT_TRUE(std::regex_search(main.output, std::regex(" -D_FORTIFY_SOURCE=([2-9]|[1-9][0-9]+) ")))
        << "checked copies in\n"
        << main.output;
    EXPECT_EQ(run("grep -c _test build/Makefile").output, "0\n") << "test programs in the build";
    const ran tests = run("cd build && ctest -N");
    EXPECT_NE(tests.output.find("Total Tests: 0"), std::string::npos) << tests.output;
}

// The documents' checks pass in the odd folder too: the scripts that they
// ask run there by their path, with no shell between to split it.
TEST_F(Newcomer, DocumentsCheckedInAnOddFolder)
{
    const ran checked = run("cmake --preset release -DPOSNEG_REQUIRE_TEST_TOOLS=OFF > /dev/null && "
                            "cmake --build build/release --target posneg_documents_test > /dev/null && "
                            "build/release/tests/posneg_documents_test");
    EXPECT_EQ(checked.status, 0) << checked.output;
}

// A g++ older than 10 stops configuring, and the message names its version.
// The g++ here says that it is version 9.
TEST_F(Newcomer, GxxBefore10IsRefused)
{
    std::ofstream(scratch / "g++9") << "#!/bin/sh\nexec g++ -U__GNUC__ -D__GNUC__=9 \"$@\"\n";
    fs::permissions(scratch / "g++9", fs::perms::owner_exec, fs::perm_options::add);
    const ran cmake = run("CXX=" + quoted((scratch / "g++9").string()) + " cmake -B build");
    EXPECT_NE(cmake.status, 0) << cmake.output;
    EXPECT_NE(cmake.output.find("posneg needs g++ 10 or later; this g++ is 9."), std::string::npos)
        << cmake.output;
}

// A fixed path is absolute for the system built for, whatever the host: a
// relative one would name another file in each working folder. On Linux a
// name is any bytes.
TEST_F(Newcomer, FixedPathIsAbsolute)
{
    const struct {
        const char* path;
        bool windows;
        const char* refusal; // nullptr: accepted
    } rows[] = {
        {"/mnt/m/Rivuld.txt", false, nullptr},
        {"//server/share/Rivuld.txt", false, nullptr},
        {"Rivuld.txt", false, "is not absolute"},
        {"~/Rivuld.txt", false, "is not absolute"},
        {"C:\\Rivuld.txt", false, "is not absolute"},
        {"\\\\server\\share\\Rivuld.txt", false, "map the share to a drive"},
        {"C:\\Users\\Rivuld.txt", true, nullptr},
        {"m:\\Rivuld.txt", true, nullptr},
        {"C:Rivuld.txt", true, "is not absolute"},
        {"\\Rivuld.txt", true, "is not absolute"},
        {"/mnt/m/Rivuld.txt", true, "is not absolute"},
        {"\\\\server\\share\\Rivuld.txt", true, "map the share to a drive"},
        {"//server/share/Rivuld.txt", true, "map the share to a drive"},
        {"C:\\\xC3\xB5pilased\\Rivuld.txt", true, nullptr},
        {"/mnt/m/\xF5pilased/Rivuld.txt", false, nullptr},
    };
    for (const auto& row : rows) {
        const std::string name = std::string(row.path) + (row.windows ? " on Windows" : " on Linux");
        const ran cmake = run("cmake -D " + quoted("POSNEG_INPUT_PATH="s + row.path) +
                              " -D WIN32=" + (row.windows ? "1" : "0") + " -P cmake/input_path.cmake");
        // CMake wraps its messages' lines.
        const std::string said = std::regex_replace(cmake.output, std::regex("\\s+"), " ");
        if (row.refusal == nullptr) {
            EXPECT_EQ(cmake.status, 0) << name << ": " << cmake.output;
        } else {
            EXPECT_NE(cmake.status, 0) << name;
            EXPECT_NE(said.find(row.refusal), std::string::npos) << name << ": " << said;
            EXPECT_NE(said.find("("s + row.path + ")"), std::string::npos) << name << ": " << said;
        }
    }
}

// `sudo make demo` in a checkout that another user owns, here a user id
// with no account: no file there is root's afterwards, and the owner's own
// `make demo` works.
TEST_F(Newcomer, SudoMakeDemoLeavesTheCheckoutTheOwners)
{
    if (geteuid() != 0) {
        GTEST_SKIP() << "only root can run make as root for another user";
    }
    const std::string owner = "4242";
    ASSERT_EQ(run("chown -R " + owner + ":" + owner + " " + quoted(scratch.string())).status, 0);
    const ran as_root = run("make demo");
    ASSERT_EQ(as_root.status, 0) << as_root.output;
    EXPECT_EQ(run("find . -uid 0 | head -n 5").output, "") << "root's files in the checkout, the first five";
    const ran as_owner = run("setpriv --reuid=" + owner + " --regid=" + owner +
                             " --clear-groups env HOME=" + quoted(scratch.string()) + " make demo");
    EXPECT_EQ(as_owner.status, 0) << as_owner.output;
}

} // namespace
