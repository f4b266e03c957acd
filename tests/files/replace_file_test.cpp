#include "file_test_support.h"
#include "files/file_sink.h"
#include "files/replace_file.h"

#include <gtest/gtest.h>
#include <string>

namespace nalvor {
namespace {

enum class FailAt
{
    Create,
    Write,
    Close,
};

// Writes to the disk like the real sink but fails at one step, after the file exists.
class FailingSink final : public FileSink
{
public:
    explicit FailingSink(FailAt step)
        : m_step(step)
    {
    }

    bool Create(const std::filesystem::path& path) override
    {
        return m_disk.Create(path) && m_step != FailAt::Create;
    }
    bool Write(std::string_view bytes) override
    {
        const bool written = m_disk.Write(bytes.substr(0, bytes.size() / 2));
        return written && m_step != FailAt::Write && m_disk.Write(bytes.substr(bytes.size() / 2));
    }
    bool Close() override { return m_disk.Close() && m_step != FailAt::Close; }

private:
    FailAt m_step;
    DiskFileSink m_disk;
};

using ReplaceFileTest = FileTest;

TEST_F(ReplaceFileTest, ReplacesTheTargetOnlyWhenEveryByteWasWritten)
{
    DiskFileSink disk;
    ASSERT_TRUE(ReplaceFile(PathOf("mapa.w"), "nuevo", disk));
    EXPECT_EQ(ReadBytes(PathOf("mapa.w")), "nuevo");

    for (const FailAt step : { FailAt::Create, FailAt::Write, FailAt::Close }) {
        SCOPED_TRACE(static_cast<int>(step));
        FailingSink failing(step);
        EXPECT_FALSE(ReplaceFile(PathOf("mapa.w"), "contenido que no llega", failing));
        EXPECT_EQ(ReadBytes(PathOf("mapa.w")), "nuevo");
        EXPECT_EQ(FolderListing(), std::vector<std::string> { "mapa.w" });
    }
}

TEST_F(ReplaceFileTest, DoesNotTouchAFileThatHappensToHaveTheTemporaryName)
{
    WriteFile(".mapa.w.tmp0", "ajeno");
    DiskFileSink disk;
    ASSERT_TRUE(ReplaceFile(PathOf("mapa.w"), "nuevo", disk));
    EXPECT_EQ(ReadBytes(PathOf(".mapa.w.tmp0")), "ajeno");
    EXPECT_EQ(FolderListing(), (std::vector<std::string> { ".mapa.w.tmp0", "mapa.w" }));
}

TEST(DiskFileSink, ReportsBytesThatDoNotReachTheDisk)
{
    if (!std::filesystem::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full on this system";
    }
    // A few bytes stay in the buffer until Close; many fail already in Write.
    DiskFileSink few;
    ASSERT_TRUE(few.Create("/dev/full"));
    EXPECT_TRUE(few.Write("0.5000000\t"));
    EXPECT_FALSE(few.Close());

    DiskFileSink many;
    ASSERT_TRUE(many.Create("/dev/full"));
    EXPECT_FALSE(many.Write(std::string(1 << 20, 'x')));
    EXPECT_FALSE(many.Close());
}

} // namespace
} // namespace nalvor
