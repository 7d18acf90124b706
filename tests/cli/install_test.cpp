// The installed program: `cmake --install` into a staging root (DESTDIR), run from
// there and from a copy at another prefix, the desktop files, and the Debian package.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/program_run.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

// The build tree: installed from, compared against for the optional help books, and holding
// CPackConfig.cmake for the package test.
const std::string kBuild = ORVEX_PROGRAM_DIR;

// Below the prefix; manual pages and the change log are compressed in the package.
const char* const kInstalled[] = {
    "bin/orvex",
    "bin/orvex-link",
    "bin/orvex-tvk",
    "share/orvex/tvk.db",
    "share/locale/de/LC_MESSAGES/orvex.mo",
    "share/applications/orvex.desktop",
    "share/icons/hicolor/48x48/apps/orvex.png",
    "share/icons/hicolor/128x128/apps/orvex.png",
    "share/icons/hicolor/256x256/apps/orvex.png",
    "share/mime/packages/orvex.xml",
    "share/metainfo/org.orvex.orvex.metainfo.xml",
    "share/man/man1/orvex.1",
    "share/man/man1/orvex-link.1",
    "share/man/man1/orvex-tvk.1",
    "share/doc/orvex/copyright",
    "share/doc/orvex/changelog",
};
// The help books are not in kInstalled because the build may not make them; each must be installed
// into share/orvex exactly when it exists in the build tree.
const char* const kHelpBooks[] = {"orvex_help_en.zip", "orvex_help_de.zip"};

// Splits PATH at each colon and skips empty entries; an unset PATH yields an empty stream and so
// false. Tests use it to skip, rather than fail, when an outside tool is absent.
bool OnPath(const std::string& tool) {
    std::istringstream dirs(std::getenv("PATH") ? std::getenv("PATH") : "");
    std::string dir;
    while (std::getline(dirs, dir, ':'))
        if (!dir.empty() && access((dir + "/" + tool).c_str(), X_OK) == 0)
            return true;
    return false;
}

// Both books must exist; if either is missing, the German book's "data file" line is expected to
// end in " (missing)".
bool BuildMadeHelpBooks() {
    return fs::exists(kBuild + "/" + kHelpBooks[0]) && fs::exists(kBuild + "/" + kHelpBooks[1]);
}

std::string Describe(const ProgramRun& run) {
    return "status " + std::to_string(run.status) + "\nout: " + run.out + "\nerr: " + run.err;
}

// The install runs once for the whole suite, in SetUpTestSuite; each test's SetUp then asserts its
// status, so a failed install fails every test up front instead of letting them probe a half-made
// tree.
class InstalledTree : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        stage = new TempDir;
        // DESTDIR puts every path under the staging directory, so "--prefix /usr" lands in
        // stage/usr and nothing outside the temporary tree is written.
        install = RunProgram({"env", "DESTDIR=" + stage->Path(), ORVEX_CMAKE_COMMAND, "--install",
                              kBuild, "--prefix", "/usr"});
    }
    static void TearDownTestSuite() {
        delete stage;
        stage = nullptr;
    }
    void SetUp() override { ASSERT_EQ(install.status, 0) << Describe(install); }

    // fs::canonical throws when stage/usr does not exist; SetUp's assertion on the install runs
    // first, so tests reach this only after a successful install.
    static std::string Prefix() { return fs::canonical(stage->Path() + "/usr").string(); }

    static TempDir* stage;
    static ProgramRun install;
};
TempDir* InstalledTree::stage = nullptr;
ProgramRun InstalledTree::install;

}  // namespace

TEST_F(InstalledTree, EveryFileLiesInItsPlace) {
    for (const char* file : kInstalled)
        EXPECT_TRUE(fs::is_regular_file(Prefix() + "/" + file)) << file;
    for (const char* book : kHelpBooks)
        EXPECT_EQ(fs::exists(Prefix() + "/share/orvex/" + book), fs::exists(kBuild + "/" + book))
            << book << ": installed exactly when the build made it";
    // rfind with start 0 tests for a prefix: the page must begin with its .TH header.
    EXPECT_EQ(ReadFileBytes(Prefix() + "/share/man/man1/orvex.1").rfind(".TH ORVEX 1", 0), 0u);
}

// Through PATH, and from a copy of the tree at another prefix (also through a link to
// it), the program finds its data relative to its own file.
TEST_F(InstalledTree, ProgramFindsItsDataFromAnyPrefix) {
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs a display (scripts/test provides one)";
    TempDir elsewhere;
    const std::string moved = elsewhere.File("opt/orvex");
    fs::create_directories(moved);
    // copy_symlinks copies links as links, so the moved tree keeps the same shape as the installed
    // one.
    fs::copy(Prefix(), moved, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    fs::create_directories(elsewhere.File("links"));
    // The link lives outside the copy; the expected prefix for it is still the copy, so the
    // program must follow the link to its own file.
    fs::create_symlink(moved + "/bin/orvex", elsewhere.File("links/orvex"));

    TempDir work;
    const ProgramRun help = RunProgram({"orvex", "-h"}, {work.Path(), Prefix() + "/bin:/bin", ""});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("orvex -  varo script editor", 0), 0u) << Describe(help);

    // Each start spells "-d" and "-l 2" differently ("-l 2", "-l2", "-dl 2"), so option parsing is
    // checked along with the data paths; prefix is where the data must be found.
    const struct {
        const char* how;
        std::vector<std::string> argv;
        std::string path, prefix;
    } starts[] = {
        {"through PATH", {"orvex", "-d", "-l", "2"}, Prefix() + "/bin:/usr/bin:/bin", Prefix()},
        {"copy at another prefix", {moved + "/bin/orvex", "-d", "-l2"}, "/usr/bin:/bin", moved},
        {"link to the copy", {"orvex", "-dl", "2"}, elsewhere.File("links") + ":/bin", moved},
    };
    const std::string missing = BuildMadeHelpBooks() ? "" : " (missing)";
    for (const auto& start : starts) {
        SCOPED_TRACE(start.how);
        const ProgramRun run = RunProgram(start.argv, {work.Path(), start.path, "catalog: "});
        const std::string data = start.prefix + "/share/orvex/";
        // Comparing the whole line, not just finding the text, makes sure nothing follows the
        // path, such as a " (missing)" mark.
        EXPECT_EQ(LineStartingWith(run.err, "data file: " + data + "tvk.db"),
                  "data file: " + data + "tvk.db")
            << run.err;
        EXPECT_EQ(LineStartingWith(run.err, "data file: " + data + "orvex_help_de.zip"),
                  "data file: " + data + "orvex_help_de.zip" + missing)
            << run.err;
        EXPECT_EQ(LineStartingWith(run.err, "catalog: "),
                  "catalog: " + start.prefix + "/share/locale/de/LC_MESSAGES/orvex.mo")
            << run.err;
    }
    EXPECT_FALSE(fs::exists(work.File("orvex.ini"))) << "killed, the program wrote no settings";
}

TEST_F(InstalledTree, DesktopEntryAndMetadataValidate) {
    if (!OnPath("desktop-file-validate") || !OnPath("appstreamcli"))
        GTEST_SKIP() << "desktop-file-utils or appstream not installed (scripts/setup installs "
                        "them)";
    const ProgramRun desktop =
        RunProgram({"desktop-file-validate", Prefix() + "/share/applications/orvex.desktop"});
    EXPECT_EQ(desktop.status, 0) << Describe(desktop);
    // Success alone is not enough: any output at all, even a hint, fails.
    EXPECT_EQ(desktop.out + desktop.err, "") << "not even a hint";
    // The whole tree, as a software centre reads it: the metadata's file name matches its
    // component id, and its launchable names a desktop entry that is there. Pedantic
    // notes are listed as indented "P: " lines; none may be left.
    const ProgramRun meta =
        RunProgram({"appstreamcli", "validate-tree", "--pedantic", "--no-net", stage->Path()});
    EXPECT_EQ(meta.status, 0) << Describe(meta);
    EXPECT_FALSE(std::regex_search(meta.out + meta.err, std::regex("(^|\n)\\s+[EWIP]: ")))
        << Describe(meta);
}

// Every installed program carries the protections Debian asks of packaged programs. The
// check for control-flow marking is left out: Debian 12's own C start files lack the
// marking, so no program linked there can carry it.
TEST_F(InstalledTree, ProgramsCarryTheHardeningProtections) {
    if (!OnPath("hardening-check"))
        GTEST_SKIP() << "hardening-check not installed (package devscripts; scripts/setup "
                        "installs it)";
    const char* const protections[] = {"Position Independent Executable", "Stack protected",
                                       "Fortify Source functions", "Read-only relocations",
                                       "Immediate binding"};
    std::vector<std::string> checked;
    // Every file in bin is checked, including any not named below.
    for (const auto& entry : fs::directory_iterator(Prefix() + "/bin")) {
        const std::string program = entry.path().string();
        checked.push_back(entry.path().filename().string());
        SCOPED_TRACE(program);
        const ProgramRun check = RunProgram({"hardening-check", "--nocfprotection", program});
        EXPECT_EQ(check.status, 0) << Describe(check);
        for (const char* protection : protections)
            EXPECT_NE(check.out.find(std::string("\n ") + protection + ": yes"), std::string::npos)
                << protection << "\n"
                << Describe(check);
    }
    // The three programs must be among those checked, so an empty or short bin directory cannot
    // pass the loop above.
    for (const char* program : {"orvex", "orvex-link", "orvex-tvk"})
        EXPECT_NE(std::find(checked.begin(), checked.end(), program), checked.end()) << program;
}

// A file manager's view: the shared MIME database gives *.scp our type, and the
// desktop entry makes the program an application for it ("Open With").
TEST_F(InstalledTree, ScriptFilesOpenWithTheProgram) {
    for (const char* tool : {"update-mime-database", "update-desktop-database", "xdg-mime", "gio"})
        if (!OnPath(tool))
            GTEST_SKIP() << tool << " not installed (scripts/setup installs it)";
    TempDir xdg;
    // A private XDG tree keeps the update tools away from the system's own MIME and desktop
    // databases; /usr/share stays in XDG_DATA_DIRS for the base MIME data.
    fs::create_directories(xdg.File("data/mime/packages"));
    fs::create_directories(xdg.File("data/applications"));
    fs::create_directories(xdg.File("config"));
    fs::copy_file(Prefix() + "/share/mime/packages/orvex.xml",
                  xdg.File("data/mime/packages/orvex.xml"));
    fs::copy_file(Prefix() + "/share/applications/orvex.desktop",
                  xdg.File("data/applications/orvex.desktop"));
    // What the package system's triggers run after an install.
    const ProgramRun update = RunProgram({"update-mime-database", xdg.File("data/mime")});
    ASSERT_EQ(update.status, 0) << Describe(update);
    const ProgramRun index = RunProgram({"update-desktop-database", xdg.File("data/applications")});
    ASSERT_EQ(index.status, 0) << Describe(index);
    WriteFileBytes(xdg.File("x.scp"), "# measure\r\n$u = urms(1)\r\n");

    const std::vector<std::string> env = {
        "env", "XDG_DATA_HOME=" + xdg.File("data"),
        "XDG_DATA_DIRS=" + xdg.File("data") + ":/usr/share",
        "XDG_CONFIG_HOME=" + xdg.File("config"),
        // xdg-mime asks GLib's shared-MIME lookup only on a known desktop.
        "XDG_CURRENT_DESKTOP=GNOME"};
    // Prepends the env words so each tool sees only the private XDG tree; words is taken by value,
    // so the caller's list is untouched.
    auto with = [&](std::vector<std::string> words) {
        words.insert(words.begin(), env.begin(), env.end());
        return words;
    };
    const std::string path = Prefix() + "/bin:/usr/bin:/bin";
    const ProgramRun type = RunProgram(with({"xdg-mime", "query", "filetype", xdg.File("x.scp")}),
                                       {xdg.Path(), path, ""});
    // The exact output is compared, including the trailing newline, so a fallback type or extra
    // text fails.
    EXPECT_EQ(type.out, "text/x-varo-script\n") << Describe(type);

    const ProgramRun apps =
        RunProgram(with({"gio", "mime", "text/x-varo-script"}), {xdg.Path(), path, ""});
    EXPECT_NE(apps.out.find("Registered applications:\n\torvex.desktop"), std::string::npos)
        << Describe(apps);
}

TEST(DebianPackage, BuildsWithTheInstalledFiles) {
    if (!OnPath("dpkg-deb") || !OnPath("dpkg-shlibdeps"))
        GTEST_SKIP() << "dpkg-deb or dpkg-shlibdeps not installed (package dpkg-dev): no package";
    TempDir out;
    const ProgramRun pack = RunProgram({ORVEX_CPACK_COMMAND, "-G", "DEB", "-B", out.Path(),
                                        "--config", kBuild + "/CPackConfig.cmake"});
    ASSERT_EQ(pack.status, 0) << Describe(pack);
    const ProgramRun arch = RunProgram({"dpkg", "--print-architecture"});
    // Only the first line of dpkg's answer is used, which drops its trailing newline; the expected
    // name is orvex_<version>_<architecture>.deb.
    const std::string deb = out.File(std::string("orvex_") + ORVEX_VERSION + "_" +
                                     arch.out.substr(0, arch.out.find('\n')) + ".deb");
    ASSERT_TRUE(fs::exists(deb)) << deb << "\n" << pack.out;

    const ProgramRun contents = RunProgram({"dpkg", "--contents", deb});
    // Taken by value so ".gz" can be appended: man pages and the change log are compressed in the
    // package but not in the staged install.
    for (std::string file : kInstalled) {
        if (file.rfind("share/man/", 0) == 0 || file == "share/doc/orvex/changelog")
            file += ".gz";
        // dpkg --contents ends each entry with its path; the leading " ./usr/" and the newline
        // anchor the match to a whole path.
        EXPECT_NE(contents.out.find(" ./usr/" + file + "\n"), std::string::npos) << file;
    }
    const ProgramRun fields =
        RunProgram({"dpkg-deb", "--field", deb, "Section", "Maintainer", "Depends"});
    EXPECT_NE(fields.out.find("Section: electronics\n"), std::string::npos) << fields.out;
    EXPECT_NE(fields.out.find("Maintainer: Orvex developers <"), std::string::npos) << fields.out;
    EXPECT_NE(fields.out.find("libwxgtk3.2"), std::string::npos)
        << "dependencies worked out from the program: " << fields.out;
    EXPECT_NE(fields.out.find("libsqlite3"), std::string::npos) << fields.out;

    // The skip comes after the package checks, so a failure above still counts; only the lintian
    // step is left out.
    if (!OnPath("lintian"))
        GTEST_SKIP() << "lintian not installed: the package was not checked";
    // "--fail-on error" makes lintian's status non-zero only for errors; the "E: " search also
    // catches an error the status might not reflect.
    const ProgramRun lint = RunProgram({"lintian", "--fail-on", "error", deb});
    EXPECT_EQ(lint.status, 0) << Describe(lint);
    EXPECT_EQ(lint.out.find("E: "), std::string::npos) << lint.out;
}
