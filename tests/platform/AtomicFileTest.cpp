/*
 * Checks the atomic file helpers against real temporary folders. Whole-buffer writes must create
 * or replace a file and leave no temporary file behind, and failed writes must leave the folder as
 * it was. A writer fed in parts may replace its target only when committed. Only the helpers' own
 * temporary-name pattern is recognised, and damaged files move aside under the first free name.
 */
#include "platform/AtomicFile.h"

#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using platform::isTemporaryFileName;
using platform::writeFileAtomically;

namespace {

std::vector<uint8_t> contentOf(const fs::path &file)
{
    // A file that cannot be opened gives equal iterators, so the result is an empty vector.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> namesIn(const fs::path &dir)
{
    std::vector<std::string> names;
    for (const auto &entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    // directory_iterator lists entries in no set order, so the names are sorted before comparing.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST(AtomicFile, WritesAndReplacesWithoutLeavingTemporaryFiles)
{
    const fs::path dir = testsupport::makeTempDir("atomic-");
    const fs::path file = dir / "L1.dat";
    const std::vector<uint8_t> first = {0x03, 0x00, 0x00, 0xFF, 0x00, 0x0A};
    ASSERT_TRUE(writeFileAtomically(file, first));
    EXPECT_EQ(contentOf(file), first);

    // This buffer is far larger than the first one, so a replace that kept old bytes or cut the
    // new ones would show.
    const std::vector<uint8_t> second(70000, 0x5A);
    ASSERT_TRUE(writeFileAtomically(file, second));
    EXPECT_EQ(contentOf(file), second);

    // An empty buffer must still replace the file, leaving zero bytes and no temporary file.
    ASSERT_TRUE(writeFileAtomically(file, std::vector<uint8_t>()));
    EXPECT_EQ(fs::file_size(file), 0u);
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{"L1.dat"});
}

TEST(AtomicFile, FailureLeavesTheFolderAsItWas)
{
    const fs::path dir = testsupport::makeTempDir("atomic-");
    // The parent folder is missing, so the write must fail.
    EXPECT_FALSE(writeFileAtomically(dir / "missing" / "a.dat", std::vector<uint8_t>{1, 2}));

    // A folder in the way cannot be replaced by a file: the temporary file must go again.
    fs::create_directories(dir / "taken" / "inner");
    EXPECT_FALSE(writeFileAtomically(dir / "taken", std::vector<uint8_t>{1, 2, 3}));
    EXPECT_TRUE(fs::is_directory(dir / "taken" / "inner"));
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{"taken"});

    // dir / "" names the folder with an empty file name, and that path is refused too.
    EXPECT_FALSE(writeFileAtomically(dir / "", std::vector<uint8_t>{1}));
}

// Written as it comes: the parts go to a temporary file that takes the name only when committed; one
// left uncommitted goes and leaves the old file as it was.
TEST(AtomicFile, AWriterInPartsReplacesTheFileOnlyWhenCommitted)
{
    const fs::path dir = testsupport::makeTempDir("atomic-");
    const fs::path file = dir / "1.download";
    // This is the old content that an uncommitted writer must leave alone.
    ASSERT_TRUE(writeFileAtomically(file, std::vector<uint8_t>{9}));
    {
        platform::AtomicFileWriter writer(file);
        ASSERT_TRUE(writer.open());
        ASSERT_TRUE(writer.write(std::vector<uint8_t>{1, 2}));
        // Temporary names begin with '.', which sorts before '1', so names[0] is the writer's
        // temporary file.
        const std::vector<std::string> names = namesIn(dir);
        ASSERT_EQ(names.size(), 2u);
        EXPECT_TRUE(isTemporaryFileName(names[0])) << names[0];
        EXPECT_EQ(contentOf(dir / names[0]), (std::vector<uint8_t>{1, 2}));
    }
    // The writer left scope without commit: its temporary file is gone and the old byte 9 remains.
    EXPECT_EQ(contentOf(file), std::vector<uint8_t>{9});
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{"1.download"});

    platform::AtomicFileWriter writer(file);
    ASSERT_TRUE(writer.open());
    ASSERT_TRUE(writer.write(std::vector<uint8_t>{1, 2}));
    // Parts are appended in the order written, giving 1, 2, 3 after commit.
    ASSERT_TRUE(writer.write(std::vector<uint8_t>{3}));
    ASSERT_TRUE(writer.commit());
    EXPECT_EQ(contentOf(file), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{"1.download"});
    // open fails straight away when the target's folder is missing.
    EXPECT_FALSE(platform::AtomicFileWriter(dir / "missing" / "1").open());
}

TEST(AtomicFile, RecognisesOnlyItsOwnTemporaryNames)
{
    // The accepted shape is a leading dot, the target name, two numbers joined by a dash, then the
    // suffix. Names without the dot, the numbers or the target part are rejected.
    EXPECT_TRUE(isTemporaryFileName(".L1.dat.4242-0.korvantile-tmp"));
    EXPECT_TRUE(isTemporaryFileName(".registry.reg.1-17.korvantile-tmp"));
    EXPECT_FALSE(isTemporaryFileName("L1.dat"));
    EXPECT_FALSE(isTemporaryFileName("L1.dat.korvantile-tmp"));
    EXPECT_FALSE(isTemporaryFileName(".korvantile-tmp"));
    EXPECT_FALSE(isTemporaryFileName(".hidden"));
    EXPECT_FALSE(isTemporaryFileName(""));
}

TEST(AtomicFile, DamagedFilesMoveAsideUnderFreeNames)
{
    const fs::path dir = testsupport::makeTempDir("atomic-");
    const fs::path file = dir / "SetCombs.dat";
    const auto writeBytes = [&](std::vector<uint8_t> bytes) { ASSERT_TRUE(writeFileAtomically(file, bytes)); };

    writeBytes({1});
    // The first move takes the plain ".damaged" suffix.
    EXPECT_EQ(platform::moveDamagedFileAside(file), fs::path(file.string() + ".damaged"));
    writeBytes({2});
    fs::create_directory(dir / "SetCombs.dat.damaged-2");
    // ".damaged" is taken and a folder holds "-2", so the next free name is "-3". A folder counts
    // as taken just as a file does.
    EXPECT_EQ(platform::moveDamagedFileAside(file), fs::path(file.string() + ".damaged-3"));
    EXPECT_EQ(contentOf(file.string() + ".damaged"), std::vector<uint8_t>{1});
    EXPECT_EQ(contentOf(file.string() + ".damaged-3"), std::vector<uint8_t>{2});

    // The file was already moved away, so nothing is left to move.
    EXPECT_EQ(platform::moveDamagedFileAside(file), std::nullopt) << "nothing left to move";
    EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"SetCombs.dat.damaged", "SetCombs.dat.damaged-2",
                                                      "SetCombs.dat.damaged-3"}));
}
