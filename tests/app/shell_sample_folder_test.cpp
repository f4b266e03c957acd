// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/sample_folder.h"
#include "test_folder.h"

#include <QDir>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace nalvor {
namespace {

namespace fs = std::filesystem;

QString Q(const fs::path& path) { return QString::fromStdString(path.string()); }

std::string Contents(const fs::path& path)
{
    std::ifstream file(path);
    return { std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>() };
}

// An installed program: bin/ beside share/nalvor/dat with two samples.
class SampleFolderTest : public testing::Test
{
protected:
    SampleFolderTest()
    {
        fs::create_directories(m_root / "bin");
        fs::create_directories(m_samples);
        std::ofstream(m_samples / "xor.in") << "2 1 4\n";
        std::ofstream(m_samples / "README.md") << "muestras\n";
    }

    test::TestFolder m_folder;
    const fs::path m_root = m_folder.Path() / "usr";
    const fs::path m_samples = m_root / "share" / "nalvor" / "dat";
    const fs::path m_copy = m_folder.Path() / "home" / "Documentos" / "Nalvor";
};

TEST_F(SampleFolderTest, InstalledProgramFindsItsSamplesFromItsOwnFolder)
{
    EXPECT_EQ(InstalledSamples(Q(m_root / "bin")), QDir(Q(m_samples)).canonicalPath());
    EXPECT_TRUE(InstalledSamples(Q(m_folder.Path())).isEmpty());
}

TEST_F(SampleFolderTest, DialogsOpenInACopyMadeOnceInTheDocumentsFolder)
{
    const SampleFolder samples(InstalledSamples(Q(m_root / "bin")), Q(m_copy));

    EXPECT_EQ(samples.DialogFolder(), Q(m_copy));
    EXPECT_EQ(Contents(m_copy / "xor.in"), "2 1 4\n");
    EXPECT_EQ(Contents(m_copy / "README.md"), "muestras\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(m_copy.parent_path()), {}), 1)
        << "no half-made copy left beside it";

    // The user's own changes survive the next dialog.
    fs::remove(m_copy / "README.md");
    std::ofstream(m_copy / "xor.in") << "cambiado\n";
    EXPECT_EQ(samples.DialogFolder(), Q(m_copy));
    EXPECT_FALSE(fs::exists(m_copy / "README.md"));
    EXPECT_EQ(Contents(m_copy / "xor.in"), "cambiado\n");
}

TEST_F(SampleFolderTest, WithoutAPlaceForTheCopyTheDialogsOpenOnTheInstalledSamples)
{
    // A file where the documents folder should be: nothing can be made in it.
    fs::create_directories(m_copy.parent_path().parent_path());
    std::ofstream(m_copy.parent_path()) << "";
    const SampleFolder blocked(Q(m_samples), Q(m_copy));
    EXPECT_EQ(blocked.DialogFolder(), Q(m_samples));

    const SampleFolder noDocuments(Q(m_samples), QString());
    EXPECT_EQ(noDocuments.DialogFolder(), Q(m_samples));
}

TEST_F(SampleFolderTest, ProgramThatIsNotInstalledOpensDatInTheCurrentFolder)
{
    const SampleFolder samples(QString(), Q(m_copy));
    EXPECT_EQ(samples.DialogFolder(), QDir::current().filePath(QStringLiteral("dat")));
    EXPECT_FALSE(fs::exists(m_copy));
}

} // namespace
} // namespace nalvor
