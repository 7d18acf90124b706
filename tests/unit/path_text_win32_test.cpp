#include <gtest/gtest.h>
#include <wx/file.h>
#include <wx/filefn.h>

#include <string>

#include "support/test_support.h"
#include "text/file_io.h"
#include "window/path_text.h"

// A name outside every single-byte code page goes from the toolkit's text (as a file
// dialog or the command line gives it) down to the file functions and reaches the file;
// a save through the same path writes that file and no other.
TEST(PathTextWindows, NamesOutsideTheCodePageReachTheFile) {
    TempDir dir;
    const wxString name = PathText(dir.Path()) + wxFILE_SEP_PATH +
                          wxString::FromUTF8(
                              "Pr\xc3\xbc"
                              "fung \xce\xb1\xce\xb2\xce\xb3 "
                              "\xe6\xb8\xac\xe5\xae\x9a.scp");
    {
        wxFile file;
        ASSERT_TRUE(file.Create(name));
        ASSERT_TRUE(file.Write("smt(1);", 7));
    }
    EXPECT_EQ(PathText(PathBytes(name)), name);

    std::string bytes, error;
    ASSERT_TRUE(ReadWholeFile(PathBytes(name), bytes, error)) << error;
    EXPECT_EQ(bytes, "smt(1);");

    ASSERT_TRUE(ReplaceFileContents(PathBytes(name), "prn(2);\r\n", error)) << error;
    wxFile file(name);
    ASSERT_TRUE(file.IsOpened());
    char read[16] = {};
    EXPECT_EQ(file.Read(read, sizeof read), 9);
    EXPECT_EQ(std::string(read), "prn(2);\r\n");
}
