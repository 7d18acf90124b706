/*
 * Tests the settings file from the text inward and from the disk outward. ParsePortSetting reads a
 * port from clause text, while FormatSettingsFile and FormatClauseWord write it. ReadSettingsFile
 * and WriteSettingsFile move that text between a ProgramSettings and a path, returning 0 on
 * success. The read tests rely on a fresh ProgramSettings holding "com1" and a read changing it
 * only when a readable file yields a port. Several write tests list the temporary directory
 * afterwards to prove that a write, finished or failed, leaves no extra file next to the target.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "settings/settings_file.h"
#include "support/other_user.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

// Collects the bare file names, not full paths, of a directory's entries in iteration order; the
// tests compare against single names, so the order never matters.
std::vector<std::string> DirectoryEntries(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

}  // namespace

// nullopt: the file holds no usable port, so the setting keeps its value.
TEST(SettingsFileText, PortFoundInFileText) {
    // Each case is traced by its what text; port holds nullopt wherever the text must leave the
    // setting unchanged.
    struct Case {
        const char* what;
        std::string text;
        std::optional<std::string> port;
    };
    // Only the first clause whose functor is exactly SERIAL counts, and in it only the first port
    // attribute, which must be a word or a string. A clause broken by a syntax error is skipped up
    // to the period that ends it outside strings and comments. The search then goes on, so a
    // broken clause before a good one still yields the good one.
    const Case cases[] = {
        {"as written", "'SERIAL'(port = \"com3\").\n\n", "com3"},
        {"bare functor, word value", "SERIAL(port = com3).", "com3"},
        {"quoted word value", "SERIAL(port = '/dev/tty S0').", "/dev/tty S0"},
        {"quoted attribute name", "SERIAL('port' = com3).", "com3"},
        {"integer value", "SERIAL(port = 3).", std::nullopt},
        {"real value", "SERIAL(port = 3.5).", std::nullopt},
        {"list value", "SERIAL(port = [com3]).", std::nullopt},
        {"expression value", "SERIAL(port = dev(com3)).", std::nullopt},
        {"no clause", "", std::nullopt},
        {"only a comment", "/* nothing here */\n", std::nullopt},
        {"first SERIAL clause wins", "SERIAL(port = com2).\nSERIAL(port = com3).\n", "com2"},
        {"first SERIAL clause has no port", "SERIAL(speed = 9600).\nSERIAL(port = com3).\n",
         std::nullopt},
        {"first port attribute wins", "SERIAL(port = com2, port = com3).", "com2"},
        {"first port attribute has wrong kind", "SERIAL(port = 2, port = com3).", std::nullopt},
        {"other clauses around", "OTHER(port = x).\nSERIAL(a = 1,\n  port = com4).\nZ.\n", "com4"},
        {"functor is case-sensitive", "serial(port = com4).\nSerial(port = com5).", std::nullopt},
        {"attribute name is case-sensitive", "SERIAL(Port = com4).", std::nullopt},
        {"port as plain element, not attribute", "SERIAL(port, com4).", std::nullopt},
        {"broken first clause, good second",
         "SERIAL(port = \"com2\" !).\nSERIAL(port = \"com3\").\n", "com3"},
        {"broken clause after the good one", "SERIAL(port = com2).\n)(.\n", "com2"},
        {"error at the period itself", "x(a. SERIAL(port = b).", "b"},
        {"period inside a string does not end the skip", "bad ! \"x.y\" z. SERIAL(port = c).", "c"},
        {"missing final period", "SERIAL(port = com3)", std::nullopt},
        {"escapes", R"(SERIAL(port = "a\"b\\c\d").)", R"(a"b\c\d)"},
        {"escaped backslash at the end", R"(SERIAL(port = "x\\").)", R"(x\)"},
        {"escaped quote at the end", R"(SERIAL(port = "x\"").)", R"(x")"},
        {"percent signs", "SERIAL(port = \"%s%n%%\").", "%s%n%%"},
        {"empty string", "SERIAL(port = \"\").", ""},
        {"empty quoted word", "SERIAL(port = '').", ""},
        {"line end inside a string", "SERIAL(port = \"a\nb\").", "a\nb"},
        {"CR LF line ends", "'SERIAL'(port = \"com3\").\r\n\r\n", "com3"},
        {"CR LF inside a clause", "SERIAL(\r\n  speed = 1,\r\n  port = \"com5\").\r\n", "com5"},
        {"comments anywhere",
         "/* saved */ SERIAL(/* the port */ port /**/ = /* \"no\". */ \"com6\")./* tail */",
         "com6"},
        {"comment marks inside a string", "SERIAL(port = \"/*x*/\").", "/*x*/"},
        {"unterminated comment hides the period", "SERIAL(port = com7) /* .", std::nullopt},
        {"unterminated string at end", "SERIAL(port = \"com3", std::nullopt},
        {"unterminated string ending in a backslash", "SERIAL(port = \"com3\\", std::nullopt},
        {"unterminated quoted word", "SERIAL(port = 'com3).", std::nullopt},
        {"every kind of value before the port",
         "SERIAL(a = 12.5, b = 3 e 4, c = -1.5e-3, d = 2e5, f = +7, g = [], h = [1, x, \"s\"],\n"
         "\tk = m(n, o = p), q, 6.25e+2, port = com8).",
         "com8"},
        {"lone e as a word", "SERIAL(e = 1, port = e).", "e"},
        {"stray character", "SERIAL(port = com3) #.\nSERIAL(port = com9).", "com9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ParsePortSetting(c.text), c.port);
    }
}

TEST(SettingsFileText, FileAsWritten) {
    ProgramSettings settings;
    EXPECT_EQ(FormatSettingsFile(settings), "'SERIAL'(port = \"com1\").\n\n");
    settings.port = R"(a"b\)";
    EXPECT_EQ(FormatSettingsFile(settings), R"('SERIAL'(port = "a\"b\\").)"
                                            "\n\n");
    settings.port = "";
    EXPECT_EQ(FormatSettingsFile(settings), "'SERIAL'(port = \"\").\n\n");
}

// Each written word must read back as the same word, here in the place of the port.
TEST(SettingsFileText, WordsReadBackAsWritten) {
    // written is nullopt for a word that has no written form at all.
    struct Case {
        std::string word;
        std::optional<std::string> written;
    };
    // Letters, digits and underscores with a letter or underscore first stay bare, as do aB and e.
    // SERIAL, a leading digit, a blank, a period, a non-ASCII byte and the empty word all bring
    // single quotes. A word holding a single quote cannot be written.
    const Case cases[] = {
        {"port", "port"}, {"SERIAL", "'SERIAL'"}, {"", "''"},
        {"_x9", "_x9"},   {"aB", "aB"},           {"9lives", "'9lives'"},
        {"a b", "'a b'"}, {"a.b", "'a.b'"},       {"\xC3\xA9", "'\xC3\xA9'"},
        {"e", "e"},       {"it's", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        const std::optional<std::string> written = FormatClauseWord(c.word);
        EXPECT_EQ(written, c.written);
        // Only a word with a written form is parsed back; set in the place of the port value, it
        // must read as the very same word.
        if (written) {
            EXPECT_EQ(ParsePortSetting("SERIAL(port = " + *written + ")."), c.word);
        }
    }
}

TEST(SettingsFileIo, ReadUpdatesPortOnlyFromReadableFile) {
    TempDir dir;
    ProgramSettings settings;

    // A missing file and, below, a directory both give a nonzero result and leave the port as it
    // was.
    EXPECT_NE(ReadSettingsFile(settings, dir.File("missing.ini")), 0);
    EXPECT_EQ(settings.port, "com1");

    EXPECT_NE(ReadSettingsFile(settings, dir.Path()), 0);  // a directory
    EXPECT_EQ(settings.port, "com1");

    // A readable file without a SERIAL clause still counts as read and returns 0, yet the port
    // keeps com1.
    WriteFileBytes(dir.File("other.ini"), "OTHER(port = com5).\n");
    EXPECT_EQ(ReadSettingsFile(settings, dir.File("other.ini")), 0);
    EXPECT_EQ(settings.port, "com1");

    // A CR LF line end after the clause does not stop the port from being taken.
    WriteFileBytes(dir.File("orvex.ini"), "SERIAL(port = com3).\r\n");
    EXPECT_EQ(ReadSettingsFile(settings, dir.File("orvex.ini")), 0);
    EXPECT_EQ(settings.port, "com3");
}

// A named pipe would stop the program before its window appears; a file of a
// megabyte and more is no settings file, whatever it starts with.
TEST(SettingsFileIo, PipesAndHugeFilesAreNotRead) {
    TempDir dir;
    ProgramSettings settings;
    // A FIFO is made in place of the file; ReadSettingsFile must return a failure for it rather
    // than wait for a writer.
    ASSERT_EQ(mkfifo(dir.File("pipe.ini").c_str(), 0644), 0);
    EXPECT_NE(ReadSettingsFile(settings, dir.File("pipe.ini")), 0);

    const std::string clause = "SERIAL(port = com4).\n";
    // The 21-byte clause plus padding makes (1 << 20) + 1 bytes, one over the limit, so even a
    // valid clause is not read and the port stays com1.
    WriteFileBytes(dir.File("huge.ini"), clause + std::string((1 << 20) - clause.size() + 1, ' '));
    EXPECT_NE(ReadSettingsFile(settings, dir.File("huge.ini")), 0);
    EXPECT_EQ(settings.port, "com1");

    // Exactly 1 << 20 bytes is still read, so the limit includes a file of one megabyte.
    WriteFileBytes(dir.File("full.ini"), clause + std::string((1 << 20) - clause.size(), ' '));
    EXPECT_EQ(ReadSettingsFile(settings, dir.File("full.ini")), 0);
    EXPECT_EQ(settings.port, "com4");
}

TEST(SettingsFileIo, WriteReadRoundTrip) {
    TempDir dir;
    const std::string path = dir.File("orvex.ini");
    // The names hold quotes, backslashes, percent signs, bytes that are no UTF-8 and text that
    // looks like a comment or a clause. There is an LF but no CR LF, since a CR LF would read back
    // as LF.
    const std::string names[] = {
        "com1",
        "",
        "a\"b",
        "ends with backslash\\",
        "ends with quote\"",
        "\\\"\\\\\"\"",
        " blanks\tand\nline ends ",
        "100%",
        "%s%d%n%%",
        "/dev/ttyUSB0",
        "\xC3\xA9\xFF\x80\x01",
        "'single quoted'",
        "/* not a comment */",
        "SERIAL(port = x).",
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        ProgramSettings written;
        written.port = name;
        ASSERT_EQ(WriteSettingsFile(written, path), 0);
        // The bytes on disk must be exactly what FormatSettingsFile gives, so writing adds or
        // drops nothing.
        EXPECT_EQ(ReadFileBytes(path), FormatSettingsFile(written));
        ProgramSettings read;
        // The port is preset to something else so that a read which fails to set it shows.
        read.port = "unchanged";
        EXPECT_EQ(ReadSettingsFile(read, path), 0);
        EXPECT_EQ(read.port, name);
    }
    // After all the writes only the target remains, so no temporary file a write may use is left
    // behind.
    EXPECT_EQ(DirectoryEntries(dir.Path()), std::vector<std::string>{"orvex.ini"});
}

TEST(SettingsFileIo, WriteReplacesWholeFileAndKeepsItsMode) {
    TempDir dir;
    const std::string path = dir.File("orvex.ini");
    // The old file, over 500 bytes, is much longer than the new text, so any leftover tail of it
    // would show in the comparison below.
    WriteFileBytes(path, "OTHER(x = 1).\n" + std::string(500, ' ') + "SERIAL(port = com7).\n");
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    ProgramSettings settings;
    settings.port = "com2";
    ASSERT_EQ(WriteSettingsFile(settings, path), 0);
    EXPECT_EQ(ReadFileBytes(path), "'SERIAL'(port = \"com2\").\n\n");
    // The file keeps the owner-only read and write permissions it had before, not a default mode.
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST(SettingsFileIo, UnwritablePathReportsFailureAndCreatesNothing) {
    TempDir dir;
    ProgramSettings settings;
    // A missing parent folder and a path that is a directory both fail.
    EXPECT_NE(WriteSettingsFile(settings, dir.File("no-such-dir/orvex.ini")), 0);
    fs::create_directory(dir.File("taken"));
    EXPECT_NE(WriteSettingsFile(settings, dir.File("taken")), 0);
    // The directory in the way must survive, and nothing new may appear beside it.
    EXPECT_TRUE(fs::is_directory(dir.File("taken")));
    EXPECT_EQ(DirectoryEntries(dir.Path()), std::vector<std::string>{"taken"});
}

TEST(SettingsFileIo, WriteFailingMidwayLeavesPreviousFile) {
    TempDir dir;
    const std::string path = dir.File("orvex.ini");
    const std::string previous = "'SERIAL'(port = \"com4\").\n\n";
    WriteFileBytes(path, previous);
    ProgramSettings settings;
    // A port of 200 bytes makes the file text far longer than the 16-byte limit set below.
    settings.port = std::string(200, 'x');

    // A file size limit makes the write fail after it has begun, as a full disk would.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 16;
    // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of ending the test
    // process; it is ignored before the limit is lowered.
    const auto savedHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const int result = WriteSettingsFile(settings, path);
    // Limit and handler are restored at once, so the test's later file writes are not cut at 16
    // bytes.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, savedHandler);

    EXPECT_NE(result, 0);
    // The previous content is intact and no partial file remains in the directory.
    EXPECT_EQ(ReadFileBytes(path), previous);
    EXPECT_EQ(DirectoryEntries(dir.Path()), std::vector<std::string>{"orvex.ini"});
}

TEST(SettingsFileIo, WriteGoesThroughSymbolicLink) {
    TempDir dir;
    WriteFileBytes(dir.File("real.ini"), "old");
    // The settings path is a relative link to real.ini in the same directory.
    fs::create_symlink("real.ini", dir.File("orvex.ini"));
    ProgramSettings settings;
    settings.port = "com5";
    ASSERT_EQ(WriteSettingsFile(settings, dir.File("orvex.ini")), 0);
    // The link must still be a link, not replaced by a regular file, and its target must hold the
    // new text.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir.File("orvex.ini"))));
    EXPECT_EQ(ReadFileBytes(dir.File("real.ini")), "'SERIAL'(port = \"com5\").\n\n");
}

TEST(SettingsFileIo, ReadOnlyFileIsNotReplaced) {
    TempDir dir;
    // A world-writable directory lets any user create and rename files in it, so only refusing
    // read-only files keeps this one from being replaced by a rename.
    ASSERT_EQ(chmod(dir.Path().c_str(), 0777), 0);
    const std::string path = dir.File("orvex.ini");
    WriteFileBytes(path, "SERIAL(port = pinned).\n");
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const bool written =
        AsOtherUser([&] { return WriteSettingsFile(ProgramSettings(), path) == 0; });
    EXPECT_FALSE(written);
    EXPECT_EQ(ReadFileBytes(path), "SERIAL(port = pinned).\n");
}

TEST(SettingsFileRobustness, DeepNestingIsABrokenClauseNotACrash) {
    // 100000 opening brackets never closed make the first clause broken; parsing must neither
    // exhaust the stack nor lose the clause after it.
    const std::string deep = "SERIAL(a = " + std::string(100000, '[') + ").\n";
    EXPECT_EQ(ParsePortSetting(deep + "SERIAL(port = after).\n"), "after");
    // Fifty balanced levels are still an ordinary value, and the port after them is found.
    const std::string fair =
        "SERIAL(a = " + std::string(50, '[') + std::string(50, ']') + ", port = ok).";
    EXPECT_EQ(ParsePortSetting(fair), "ok");
}

// Random and mutated texts must all come back. A complete clause, or a broken one, in front of
// a text must not change what the text yields; random port names must survive format and parse.
TEST(SettingsFileRobustness, RandomInputs) {
    // A fixed seed gives every run the same texts, so a failure repeats.
    std::mt19937 rng(20240611);
    // The alphabet holds the characters the clause syntax gives meaning to, plus a lead byte and
    // 0xFF.
    const std::string alphabet = "'\"\\()[],=./*e+-0159 \t\n\rSERIALportx_#\xC3\xFF";
    const std::vector<std::string> seeds = {
        "'SERIAL'(port = \"com1\").\n\n",
        "SERIAL(a = 1.5e-3, b = [x, \"y\\\"\"], port = 'p q').\r\n",
        "/* c */ x(y). SERIAL(port = com2, port = 3).",
    };
    // pick(n) is uniform over 0 to n - 1, so n must be at least 1.
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
    auto randomChar = [&]() {
        // One character in four is any byte value; the rest come from the alphabet.
        return pick(4) == 0 ? static_cast<char>(pick(256)) : alphabet[pick(alphabet.size())];
    };

    for (int round = 0; round < 3000; ++round) {
        std::string text;
        // Even rounds build up to 79 random characters; odd rounds make 1 to 4 edits to a seed:
        // insert one character, erase one, or repeat up to 7 characters in place. An edit at the
        // end inserts, erases or copies nothing past it.
        if (round % 2 == 0) {
            const size_t length = pick(80);
            for (size_t i = 0; i < length; ++i)
                text += randomChar();
        } else {
            text = seeds[pick(seeds.size())];
            for (size_t edits = 1 + pick(4); edits > 0; --edits) {
                const size_t at = pick(text.size() + 1);
                switch (pick(3)) {
                    case 0:
                        text.insert(at, 1, randomChar());
                        break;
                    case 1:
                        text.erase(at, 1);
                        break;
                    default:
                        text.insert(at, text.substr(at, pick(8)));
                        break;
                }
            }
        }
        SCOPED_TRACE(text);
        const std::optional<std::string> port = ParsePortSetting(text);
        // A complete non-SERIAL clause in front must not change the result.
        ASSERT_EQ(ParsePortSetting("x(1).\n" + text), port);
        // Nor may a broken clause, which the parser skips up to its period.
        ASSERT_EQ(ParsePortSetting(") ( ! .\n" + text), port);
    }

    for (int round = 0; round < 1000; ++round) {
        ProgramSettings settings;
        settings.port.clear();
        // Ports of 0 to 23 bytes of any value, NUL included.
        for (size_t length = pick(24); length > 0; --length) {
            settings.port += static_cast<char>(pick(256));
        }
        // A CR LF pair is a line end in a text file and reads back as LF.
        if (settings.port.find("\r\n") != std::string::npos)
            continue;
        SCOPED_TRACE(settings.port);
        // Format then parse must give the name back, so the escaping covers every byte value.
        ASSERT_EQ(ParsePortSetting(FormatSettingsFile(settings)), settings.port);
    }
}
