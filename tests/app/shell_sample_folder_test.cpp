// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/sample_folder.h"
#include "test_folder.h"

#include <QDir>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace nalvor {
namespace {

namespace fs = std::filesystem;

// Checks which folder SampleFolder gives the file dialogs, against a made-up installation and home
// inside a TestFolder. The fixture lays out the program and its samples and lists two places for a
// copy, the preferred one first. A test then asks DialogFolder for the path; that call is what
// makes the copy, so the checks on the disk and on TakeNotice come after it. What one SampleFolder
// leaves on disk is what a later one finds.
QString Q(const fs::path& path) { return QString::fromStdString(path.string()); }

// Reads byte for byte, line ends included. A missing file gives an empty string, so a comparison
// fails instead of throwing.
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
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // test copies it.
        std::ofstream(m_samples / "xor.in") << "2 1 4\n";
        std::ofstream(m_samples / "README.md") << "muestras\n";
    }

    // Stays first: members are initialised in the order of declaration, and the paths below are
    // built from it, m_places last.
    test::TestFolder m_folder;
    const fs::path m_root = m_folder.Path() / "usr";
    const fs::path m_samples = m_root / "share" / "nalvor" / "dat";
    // Nothing creates home or Documentos beforehand, so making the copy includes making its
    // parents.
    const fs::path m_copy = m_folder.Path() / "home" / "Documentos" / "Nalvor";
    const fs::path m_fallback = m_folder.Path() / "home" / "Nalvor";
    const QStringList m_places { Q(m_copy), Q(m_fallback) };

    // A file where the documents folder should be: nothing can be made in it, even by root.
    void BlockDocuments()
    {
        // Makes home only, which leaves the name Documentos free for the file.
        fs::create_directories(m_copy.parent_path().parent_path());
        std::ofstream(m_copy.parent_path()) << "";
    }
};

TEST_F(SampleFolderTest, InstalledProgramFindsItsSamplesFromItsOwnFolder)
{
    // The result is in canonical form, so the expected path is resolved too; a symbolic link in
    // the temporary path would otherwise make them differ.
    EXPECT_EQ(InstalledSamples(Q(m_root / "bin")), QDir(Q(m_samples)).canonicalPath());
    EXPECT_TRUE(InstalledSamples(Q(m_folder.Path())).isEmpty());
}

TEST_F(SampleFolderTest, DialogsOpenInACopyMadeOnceInTheDocumentsFolder)
{
    SampleFolder samples(InstalledSamples(Q(m_root / "bin")), m_places);

    EXPECT_EQ(samples.DialogFolder(), Q(m_copy));
    EXPECT_EQ(samples.TakeNotice(), QString())
        << "nothing to tell when the copy is where it belongs";
    EXPECT_FALSE(fs::exists(m_fallback));
    EXPECT_EQ(Contents(m_copy / "xor.in"), "2 1 4\n");
    EXPECT_EQ(Contents(m_copy / "README.md"), "muestras\n");
    // Counts the entries of Documentos: the copy must be the only one.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_copy.parent_path()), {}), 1)
        << "no half-made copy left beside it";

    // The user's own changes survive the next dialog.
    fs::remove(m_copy / "README.md");
    // Opening the stream truncates the file, so the new text replaces the sample.
    std::ofstream(m_copy / "xor.in") << "cambiado\n";
    EXPECT_EQ(samples.DialogFolder(), Q(m_copy));
    EXPECT_FALSE(fs::exists(m_copy / "README.md"));
    EXPECT_EQ(Contents(m_copy / "xor.in"), "cambiado\n");
}

TEST_F(SampleFolderTest, DocumentsThatCannotBeWrittenSendTheCopyToTheNextPlaceAndTheUserIsToldOnce)
{
    BlockDocuments();
    SampleFolder samples(Q(m_samples), m_places);

    EXPECT_EQ(samples.DialogFolder(), Q(m_fallback));
    EXPECT_EQ(Contents(m_fallback / "xor.in"), "2 1 4\n");
    const QString notice = samples.TakeNotice();
    EXPECT_TRUE(notice.contains(Q(m_fallback))) << notice.toStdString();
    // The notice names the folder that refused the copy as well as the one that took it.
    EXPECT_TRUE(notice.contains(Q(m_copy.parent_path()))) << notice.toStdString();
    EXPECT_EQ(samples.DialogFolder(), Q(m_fallback));
    EXPECT_EQ(samples.TakeNotice(), QString()) << "told once";

    // Once the documents folder can be written again, the copy the user works on stays.
    fs::remove(m_copy.parent_path());
    // A new object remembers nothing of the first, so it must find the copy on disk and prefer it
    // to making one in the better place.
    SampleFolder later(Q(m_samples), m_places);
    EXPECT_EQ(later.DialogFolder(), Q(m_fallback));
    EXPECT_FALSE(fs::exists(m_copy));
}

TEST_F(SampleFolderTest, WithNoPlaceForTheCopyTheDialogsOpenOnTheInstalledSamplesAndSaySo)
{
    BlockDocuments();
    // BlockDocuments has already made home, so this file can take the fallback's own name.
    std::ofstream(m_fallback) << "";
    SampleFolder blocked(Q(m_samples), m_places);
    EXPECT_EQ(blocked.DialogFolder(), Q(m_samples));
    const QString notice = blocked.TakeNotice();
    EXPECT_TRUE(notice.contains(Q(m_samples))) << notice.toStdString();
    EXPECT_TRUE(notice.contains(Q(m_fallback))) << notice.toStdString();

    SampleFolder noPlaces(Q(m_samples), {});
    EXPECT_EQ(noPlaces.DialogFolder(), Q(m_samples));
}

TEST_F(SampleFolderTest, TheCopyFolderTakesTheUsersUmask)
{
    struct Case
    {
        mode_t mask;
        fs::perms expected;
    };
    using enum fs::perms;
    // Expected is 0777 without the mask's bits: 027 leaves 0750, all for the owner, read and enter
    // for the group.
    const Case cases[] = {
        { 022, owner_all | group_read | group_exec | others_read | others_exec },
        { 027, owner_all | group_read | group_exec },
        { 077, owner_all },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::oct << c.mask);
        // Removes the previous round's copy; a folder that already exists would keep its old mode.
        fs::remove_all(m_copy.parent_path());
        // The mask belongs to the whole process, so it is put back before the checks.
        const mode_t previous = ::umask(c.mask);
        SampleFolder samples(Q(m_samples), m_places);
        const QString folder = samples.DialogFolder();
        ::umask(previous);
        EXPECT_EQ(folder, Q(m_copy));
        EXPECT_EQ(fs::status(m_copy).permissions() & all, c.expected);
    }
}

TEST_F(SampleFolderTest, ProgramThatIsNotInstalledOpensDatInTheCurrentFolder)
{
    SampleFolder samples(QString(), m_places);
    EXPECT_EQ(samples.DialogFolder(), QDir::current().filePath(QStringLiteral("dat")));
    EXPECT_FALSE(fs::exists(m_copy));
}

} // namespace
} // namespace nalvor
