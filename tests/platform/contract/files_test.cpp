// Files and streams: text lines, bytes, positions, backslash paths, directories, renaming.
#include "platform/platform.hpp"
#include "tests/platform/contract/contract.hpp"

namespace contract {
namespace {

using namespace platform;

using Files = Contract;

TEST_F(Files, LinesEndAtLfZeroByteOrEndAndDropEveryCr) {
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    };
    // In the fifth case a, CR, b, CR, CR, LF read as "ab", and the CR after the last LF is a final
    // line that is empty once it is dropped.
    const Case cases[] = {
        {"a\r\nb\n", {"a", "b"}},
        {"x\ny", {"x", "y"}},  // last line without LF
        {std::string("c\0d\n", 4), {"c", "d"}},
        {"\n\nz", {"", "", "z"}},
        {"a\rb\r\r\n\r", {"ab", ""}},  // CR anywhere is dropped
        {"caf\xE9\n", {"caf\xE9"}},    // bytes above 127 pass unchanged
        {"", {}},
    };
    for (const Case& c : cases) {
        WriteBytesFile("lines.txt", c.bytes);
        const int f = ReadFile("lines.txt");
        ASSERT_NE(f, 0);
        std::vector<std::string> lines;
        // The cap of ten lines ends the loop even if Eof never holds.
        while (!Eof(f) && lines.size() < 10)
            lines.push_back(ReadLine(f));
        EXPECT_EQ(lines, c.lines) << "bytes: " << c.bytes;
        EXPECT_EQ(ReadLine(f), "");  // reading past the end gives empty lines
        CloseFile(f);
    }
}

TEST_F(Files, WrittenLinesEndWithCrLfAndReadBack) {
    const int f = WriteFile("out.txt");
    ASSERT_NE(f, 0);
    WriteLine(f, "key=1");
    WriteLine(f, "");
    WriteLine(f, "\xC4pfel");
    const uint8_t raw[] = {'e', 'n', 'd'};
    // WriteBytes adds no line ending, so "end" reads back as a last line without LF.
    WriteBytes(f, raw, 3);
    // 7 bytes for "key=1" and CR LF, 2 for the empty line, 7 for the five-byte word and CR LF, and
    // 3 raw bytes make 19; writing leaves the position at the end.
    EXPECT_EQ(FilePos(f), 19);
    EXPECT_EQ(FileSize(f), 19);
    CloseFile(f);
    EXPECT_EQ(ReadBytesFile("out.txt"), "key=1\r\n\r\n\xC4pfel\r\nend");
    const int r = ReadFile("out.txt");
    EXPECT_EQ(ReadLine(r), "key=1");
    EXPECT_EQ(ReadLine(r), "");
    EXPECT_EQ(ReadLine(r), "\xC4pfel");
    EXPECT_EQ(ReadLine(r), "end");
    EXPECT_TRUE(Eof(r));
    CloseFile(r);
    // Writing truncates an existing file.
    CloseFile(WriteFile("out.txt"));
    EXPECT_EQ(ReadBytesFile("out.txt"), "");
}

TEST_F(Files, BytesPositionsAndSeeking) {
    WriteBytesFile("data.bin", std::string("\x01\xFF\x00\x7F", 4));
    const int f = ReadFile("data.bin");
    ASSERT_NE(f, 0);
    EXPECT_EQ(FileSize(f), 4);
    EXPECT_EQ(ReadByte(f), 1);
    // ReadByte gives 0 to 255, so 0xFF comes back as 255, not as a negative value.
    EXPECT_EQ(ReadByte(f), 255);
    EXPECT_EQ(FilePos(f), 2);
    uint8_t buf[8] = {};
    // ReadBytes returns the count it read: only 2 of the 4 bytes remain, 0x00 and 0x7F.
    EXPECT_EQ(ReadBytes(f, buf, 8), 2);
    EXPECT_EQ(buf[1], 0x7F);
    EXPECT_TRUE(Eof(f));
    EXPECT_EQ(ReadByte(f), 0);  // at the end
    // The 0 that ReadByte gives at the end matches a zero data byte, so only Eof tells them apart;
    // seeking back clears Eof.
    EXPECT_TRUE(SeekFile(f, 1));
    EXPECT_FALSE(Eof(f));
    EXPECT_EQ(ReadByte(f), 255);
    // Positions from 0 up to the size itself are valid; a seek outside them fails and keeps the
    // position at 4.
    EXPECT_TRUE(SeekFile(f, 4));
    EXPECT_FALSE(SeekFile(f, 5));
    EXPECT_FALSE(SeekFile(f, -1));
    EXPECT_EQ(FilePos(f), 4);
    EXPECT_EQ(ReadBytes(f, buf, -3), 0);
    CloseFile(f);
}

TEST_F(Files, MissingFilesAndDirectoriesDoNotOpen) {
    std::filesystem::create_directory("dir");
    // Handle 0 means no file; opening fails for a missing file, for a directory, and for a path in
    // a missing directory.
    EXPECT_EQ(ReadFile("missing.txt"), 0);
    EXPECT_EQ(ReadFile("dir"), 0);
    EXPECT_EQ(WriteFile("dir"), 0);
    EXPECT_EQ(WriteFile("nodir\\x.txt"), 0);
    // Every operation on "none" (or a closed file) does nothing.
    EXPECT_EQ(ReadLine(0), "");
    EXPECT_EQ(ReadByte(0), 0);
    EXPECT_TRUE(Eof(0));
    EXPECT_EQ(FileSize(0), 0);
    WriteLine(0, "x");
    CloseFile(0);
    const int f = ReadFile("missing.txt");
    CloseFile(f);
    // A file opened for reading is not written, and one opened for writing not read.
    WriteBytesFile("ro.txt", "abc\n");
    const int r = ReadFile("ro.txt");
    // The write on a reading handle is ignored, so the file still reads "abc".
    WriteLine(r, "zzz");
    EXPECT_EQ(ReadLine(r), "abc");
    CloseFile(r);
    const int w = WriteFile("wo.txt");
    EXPECT_EQ(ReadLine(w), "");
    CloseFile(w);
}

TEST_F(Files, BackslashesAreDirectorySeparators) {
    std::filesystem::create_directories("data/levels");
    // HostPath turns each backslash into a slash, so paths written with backslashes open on the
    // host.
    EXPECT_EQ(HostPath("data\\levels\\1.fmp"), "data/levels/1.fmp");
    const int f = WriteFile("data\\levels\\1.fmp");
    ASSERT_NE(f, 0);
    WriteLine(f, "x");
    CloseFile(f);
    EXPECT_EQ(ReadBytesFile("data/levels/1.fmp"), "x\r\n");
    EXPECT_EQ(FileType("data\\levels\\1.fmp"), kFileRegular);
    EXPECT_EQ(FileType("data\\levels"), kFileDirectory);
    // A trailing backslash still names the directory, and an empty path names nothing.
    EXPECT_EQ(FileType("data\\levels\\"), kFileDirectory);
    EXPECT_EQ(FileType("data\\missing"), kFileNone);
    EXPECT_EQ(FileType(""), kFileNone);
}

TEST_F(Files, DirectoryListingIsSortedWithoutDotEntries) {
    std::filesystem::create_directories("language/language.xx");
    for (const char* name : {"language.en", "Language.DE", "b.txt"}) {
        WriteBytesFile(std::string("language/") + name, "x");
    }
    // The order is by byte value, capitals first: "L" sorts before "b", which sorts before "l";
    // the subdirectory is listed along with the files.
    EXPECT_EQ(ReadDir("language\\"),
              (std::vector<std::string>{"Language.DE", "b.txt", "language.en", "language.xx"}));
    EXPECT_EQ(FileType("language\\language.xx"), kFileDirectory);
    EXPECT_TRUE(ReadDir("missing").empty());
    // A missing path and a regular file both list as empty.
    EXPECT_TRUE(ReadDir("language\\b.txt").empty());
}

TEST_F(Files, RenameReplacesTheTargetInOneStep) {
    WriteBytesFile("config.dat", "old");
    WriteBytesFile("config.tmp", "new");
    EXPECT_TRUE(RenameFile("config.tmp", "config.dat"));
    EXPECT_EQ(ReadBytesFile("config.dat"), "new");
    EXPECT_EQ(FileType("config.tmp"), kFileNone);
    // With the source gone, the rename fails and the target keeps its contents.
    EXPECT_FALSE(RenameFile("config.tmp", "config.dat"));
    EXPECT_EQ(ReadBytesFile("config.dat"), "new");
    EXPECT_TRUE(DeleteFile("config.dat"));
    EXPECT_FALSE(DeleteFile("config.dat"));
    std::filesystem::create_directory("keep");
    // DeleteFile refuses a directory and leaves it in place.
    EXPECT_FALSE(DeleteFile("keep"));
    EXPECT_EQ(FileType("keep"), kFileDirectory);
}

}  // namespace
}  // namespace contract
