// A newcomer's first commands, in a checkout of their own: a copy of the
// sources, made a git repository, in a folder whose name has a space.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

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
    // which any user can reach.
    void SetUp() override
    {
        std::string folder = (fs::temp_directory_path() / "posneg-newcomer-XXXXXX").string();
        ASSERT_NE(mkdtemp(folder.data()), nullptr);
        scratch = folder;
        checkout = scratch / "my checkout";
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
