// TempFolder: one folder directly in the temporary directory whatever the test's name (a
// parameterised name holds '/'), gone afterwards with everything written into it.
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// The parameter's value is never read; being parameterised is what puts a '/' into the test's
// name.
class TempFolderNamed : public ::testing::TestWithParam<int> {};

TEST_P(TempFolderNamed, StaysDirectlyInTheTemporaryDirectoryAndIsRemovedWithItsFiles) {
  fs::path root;
  {
    TempFolder folder;
    // Copied out, because the folder object is gone by the time the last check needs the path.
    root = folder.root();
    ASSERT_TRUE(fs::is_directory(root));
    EXPECT_EQ(root.parent_path(), fs::temp_directory_path()) << "the '/' of the test's name makes no subfolder";
    EXPECT_NE(root.filename().string().find("TempFolderNamed"), std::string::npos) << "named after the test";
    folder.Write("a/b/c.txt", "text");
    EXPECT_EQ(folder.Read("a/b/c.txt"), "text");
    EXPECT_EQ(folder / "a", root / "a");
  }
  EXPECT_FALSE(fs::exists(root));
}

// Two values give two runs, whose names end in /0 and /1.
INSTANTIATE_TEST_SUITE_P(Cases, TempFolderNamed, ::testing::Values(1, 2));

TEST(TempFolder, TwoInOneTestAreApartAndAnyLabelIsMadeSafe) {
  // Every character outside letters, digits, '-' and '_' is replaced, so the second label becomes
  // ___up_and_away____ and can't climb out through "..".
  TempFolder a, b("../up/and\\away: *?");
  EXPECT_NE(a.root(), b.root());
  EXPECT_EQ(b.root().parent_path(), fs::temp_directory_path());
  EXPECT_EQ(test_support::SafeFileName("Suite/Case.Test/0"), "Suite_Case_Test_0");
  EXPECT_EQ(test_support::SafeFileName(""), "_");
  // The cut at 120 leaves room for the prefix and the unique suffix that TempFolder adds.
  EXPECT_EQ(test_support::SafeFileName(std::string(500, 'x')).size(), 120u);
}

}  // namespace
